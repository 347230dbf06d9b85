/*
 * Maps the parts of a sales report to and from JSON through field tables, with LabSalesReport
 * nesting the others as optional blocks and lists. Two records add logic of their own: DailySales
 * formats its date as a short label, and PaymentMethodSales derives an icon from the method when
 * the data has none. That derivation runs while reading, so the icon is an ordinary field
 * afterwards and is written out again.
 */
#include "domain/salesreport.h"

#include "domain/plaintable.h"

namespace halvo {

// Whole numbers are strict, decimals lenient, date-times lenient; optional values are written only
// when present.

ReportPeriod::ReportPeriod(std::optional<QString> label, std::optional<DateTime> startDate,
    std::optional<DateTime> endDate, std::optional<QString> type)
    : PlainRecord({.label = std::move(label),
        .startDate = std::move(startDate),
        .endDate = std::move(endDate),
        .type = std::move(type)})
{
}

// Leniency is set for each date on its own: an unreadable startDate is left absent while endDate
// and the label are still kept.
HALVO_PLAIN_RECORD(ReportPeriod, field("label", &F::label), field("startDate", &F::startDate).lenient(),
    field("endDate", &F::endDate).lenient(), field("type", &F::type))

HALVO_PLAIN_RECORD(SalesSummary, field("totalRevenue", &F::totalRevenue),
    field("totalOrders", &F::totalOrders), field("completedOrders", &F::completedOrders),
    field("cancelledOrders", &F::cancelledOrders), field("averageOrderValue", &F::averageOrderValue),
    field("totalDiscount", &F::totalDiscount), field("totalTax", &F::totalTax),
    field("totalCollectionFee", &F::totalCollectionFee),
    field("previousPeriodRevenue", &F::previousPeriodRevenue), field("revenueGrowth", &F::revenueGrowth))

HALVO_PLAIN_RECORD(
    DailySales, field("date", &F::date).lenient(), field("revenue", &F::revenue), field("orders", &F::orders))

QString DailySales::formattedDate() const
{
    // The date may be absent, also after a failed parse, and must be checked before it is
    // dereferenced.
    if (!d.date)
        return QString();
    // Day first, then month, and no year: 12 November gives "12/11", the same as in any other
    // year.
    return QStringLiteral("%1/%2").arg(d.date->day()).arg(d.date->month());
}

// The three orDefault entries separate an empty object from null: {} reads with "VIBRANT_GREEN"
// and empty links, whereas null leaves these absent too.
HALVO_PLAIN_RECORD(TestSales, field("testId", &F::testId), field("testName", &F::testName),
    field("quantity", &F::quantity), field("revenue", &F::revenue), field("percentage", &F::percentage),
    field("colorToken", &F::colorToken).orDefault(), field("testLink", &F::testLink).orDefault(),
    field("orderLink", &F::orderLink).orDefault())

// "iconName" is read right after "method" and written last.
HALVO_PLAIN_FIELDS(PaymentMethodSales, field("method", &F::method),
    field("iconName", &F::iconName).writtenAfter("link"), field("amount", &F::amount),
    field("count", &F::count), field("percentage", &F::percentage),
    field("colorToken", &F::colorToken).orDefault(), field("link", &F::link).orDefault())
HALVO_PLAIN_WRITER(PaymentMethodSales)

PaymentMethodSales PaymentMethodSales::fromJson(const Json &json)
{
    PaymentMethodSalesFields f = plain::read<PaymentMethodSales>(json);
    // JSON null has to stay a record with every field absent; without the first test it would gain
    // "credit-card". An iconName sent as "" counts as present and is kept.
    if (!json.is_null() && !f.iconName)
        f.iconName = _getDefaultIconName(f.method);
    return PaymentMethodSales(std::move(f));
}

// Shared by the reader and the public defaultIconName, so both always agree on the icon.
QString PaymentMethodSales::_getDefaultIconName(const std::optional<QString> &method)
{
    if (method) {
        // Lowercased once so that the comparisons ignore case: "UPI" becomes "upi" and gives
        // "qrcode". Spaces are not trimmed, so " cash" falls through to the card icon.
        const QString m = method->toLower();
        if (m == QLatin1String("cash"))
            return QStringLiteral("banknote");
        if (m == QLatin1String("upi"))
            return QStringLiteral("qrcode");
        if (m == QLatin1String("online"))
            return QStringLiteral("smartphone");
    }
    return QStringLiteral("credit-card"); // no method, "card" and anything else
}

QString PaymentMethodSales::defaultIconName(const std::optional<QString> &method)
{
    return _getDefaultIconName(method);
}

// No entry here has a fallback: a missing iconName or colorToken stays absent, unlike in the
// payment methods above, and code that shows the figure has to handle that.
HALVO_PLAIN_RECORD(SaleStat, field("id", &F::id), field("label", &F::label), field("subLabel", &F::subLabel),
    field("value", &F::value), field("iconName", &F::iconName), field("colorToken", &F::colorToken),
    field("trend", &F::trend))

HALVO_PLAIN_RECORD(RevenuePipelineStage, field("label", &F::label), field("amount", &F::amount),
    field("colorToken", &F::colorToken), field("status", &F::status), field("link", &F::link))

HALVO_PLAIN_RECORD(LabSalesReport, field("labId", &F::labId), field("labName", &F::labName),
    field("period", &F::period), field("generatedAt", &F::generatedAt).lenient(),
    field("summary", &F::summary), field("dailySales", &F::dailySales), field("topTests", &F::topTests),
    field("paymentMethods", &F::paymentMethods), field("saleStats", &F::saleStats),
    field("revenuePipelineStages", &F::revenuePipelineStages))

} // namespace halvo
