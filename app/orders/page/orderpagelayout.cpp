/*
 * Decides which cards stand in which column for a width class, and how wide each column is
 * relative to its row. Cards are named by string, and the result depends on the two arguments
 * alone.
 */
#include "orders/page/orderpagelayout.h"

namespace halvo {

QVariantList OrderGridRow::columnList() const
{
    QVariantList list;
    for (const OrderGridColumn &column : columns)
        list.append(QVariant::fromValue(column));
    return list;
}

int OrderGridRow::shares() const
{
    // The desktop row sums to 3 + 3 + 2 = 8, so its payment column takes 2/8 of the width.
    int total = 0;
    for (const OrderGridColumn &column : columns)
        total += column.share;
    return total;
}

QList<OrderGridRow> OrderPageLayout::rows(WidthClass widthClass, bool hasAddress)
{
    using namespace OrderPageLayout;
    const auto names = [](std::initializer_list<const char *> cards) {
        QStringList list;
        for (const char *card : cards)
            list << QString::fromLatin1(card);
        return list;
    };
    switch (widthClass) {
    case WidthClass::Desktop: {
        // The address goes below the patient in the same column, so leaving it out opens no gap.
        QStringList first = names({tests, patient});
        if (hasAddress)
            first << QString::fromLatin1(address);
        return {OrderGridRow{{{first, 3}, {names({appointment, agent, reports}), 3}, {names({payment}), 2}}}};
    }
    case WidthClass::Tablet:
        // Without an address its column stays, with an empty list, which keeps the agent card in
        // the right half.
        return {OrderGridRow{{{names({tests, patient}), 1}, {names({appointment, payment}), 1}}},
            OrderGridRow{{{hasAddress ? names({address}) : QStringList(), 1}, {names({agent}), 1}}},
            OrderGridRow{{{names({reports}), 1}}}};
    // The phone layout follows the switch, so the function returns a grid on that path too.
    case WidthClass::Phone:
        break;
    }
    QStringList column = names({payment, tests, patient, appointment, agent});
    if (hasAddress)
        column << QString::fromLatin1(address);
    column << QString::fromLatin1(reports);
    return {OrderGridRow{{{column, 1}}}};
}

} // namespace halvo
