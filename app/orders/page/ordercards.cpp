/*
 * Turns an order's line items into the title and rows of the tests list, and picks the colour of
 * an amount for the light or dark theme. An empty order gives a count of 0 and no rows.
 */
#include "orders/page/ordercards.h"

#include "orders/ordermoney.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

namespace {

const ThemeData &themeOf(bool dark)
{
    return dark ? ThemeController::instance()->darkTheme() : ThemeController::instance()->light();
}

} // namespace

QString OrderCards::testsTitle(const OrderRecord &order)
{
    const qsizetype count = order.isEmpty() ? 0 : (*order.item())->items.size();
    return QStringLiteral("Tests Booked (%1)").arg(count);
}

QList<OrderTestRow> OrderCards::tests(const OrderRecord &order)
{
    QList<OrderTestRow> rows;
    if (order.isEmpty())
        return rows;
    for (const LabOrderLineItem &item : (*order.item())->items)
        rows.append({item->testName, OrderMoney::wholeAmount(item->effectivePrice)});
    return rows;
}

QVariantList OrderCards::testRows(const OrderRecord &order)
{
    QVariantList list;
    // Each row is wrapped in a QVariant so that QML can read the list as a model.
    for (const OrderTestRow &row : tests(order))
        list.append(QVariant::fromValue(row));
    return list;
}

QColor OrderCards::amountColor(double amount, const QColor &color, bool dark)
{
    // Only amounts below zero take the theme's success colour: -50 does, while 0 and 50 keep the
    // caller's.
    return amount < 0 ? ColorHelper::getSafeSemanticColors(themeOf(dark)).success : color;
}

} // namespace halvo
