/*
 * Turns an order into the texts, rows and colours its cards display, and keeps no state of its
 * own. tests() builds the typed rows and testRows() boxes the same rows for QML, so the two cannot
 * differ in content or order. An empty order is caught before its item is dereferenced and gives a
 * zero count, no rows and a default step.
 */
#include "orders/ordercards.h"

#include "orders/ordermoney.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <QDateTime>
#include <QLocale>

namespace halvo {

namespace {

const ThemeData &themeOf(bool dark)
{
    return dark ? ThemeController::instance()->darkTheme() : ThemeController::instance()->light();
}

// Text that does not parse is shown as it came. The fixed US English locale keeps month names and
// AM/PM independent of the system language, while the time itself is moved to local time.
QString localTime(const QString &text)
{
    const std::optional<DateTime> parsed = DateTime::parse(text);
    if (!parsed)
        return text;
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(parsed->toLocal().toQDateTime(), QStringLiteral("d MMM yyyy, h:mm AP"));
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
    for (const OrderTestRow &row : tests(order))
        list.append(QVariant::fromValue(row));
    return list;
}

OrderTimelineStep OrderCards::currentStep(const OrderRecord &order)
{
    OrderTimelineStep step;
    if (!order.hasTimeline())
        return step;
    const List<OrderTimelineEntry> &entries = *(*order.item())->timeline;
    // The first ACTIVE entry wins, else the last COMPLETED one, else the first entry; -1 means
    // nothing found yet and ends each loop at its first hit. COMPLETED, COMPLETED, PENDING gives
    // index 1 and the position "Step 2 of 3".
    int index = -1;
    for (int i = 0; i < entries.size() && index < 0; ++i)
        if (entries[i]->status == QLatin1String("ACTIVE"))
            index = i;
    for (int i = int(entries.size()) - 1; i >= 0 && index < 0; --i)
        if (entries[i]->status == QLatin1String("COMPLETED"))
            index = i;
    if (index < 0)
        index = 0;
    const OrderTimelineEntry &entry = entries[index];
    step.title = entry->title;
    step.subtitle = entry->subtitle.value_or(QString());
    step.status = entry->status;
    step.time = entry->timestamp ? localTime(entry->timestamp->toIso8601()) : QString();
    step.index = index;
    step.count = int(entries.size());
    step.position = QStringLiteral("Step %1 of %2").arg(index + 1).arg(entries.size());
    return step;
}

QColor OrderCards::amountColor(double amount, const QColor &color, bool dark)
{
    // Zero is not a deduction and keeps the row's own colour.
    return amount < 0 ? ColorHelper::getSafeSemanticColors(themeOf(dark)).success : color;
}

} // namespace halvo
