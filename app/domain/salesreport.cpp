#include "domain/salesreport.h"

#include "domain/plainfields.h"

namespace halvo {

using namespace plain;

namespace {

// Every whole number of the report is strict, every decimal lenient, every date-time lenient.
std::optional<qint64> whole(const Json &j, std::string_view k)
{
    return strictWholeNumber(j, k);
}

// JSON null reads as a record with every field absent and no defaults; else an object is needed.
bool isNullRecord(const Json &json, const char *what)
{
    if (json.is_null())
        return true;
    requireObject(json, what);
    return false;
}

} // namespace

ReportPeriod::ReportPeriod(std::optional<QString> label, std::optional<DateTime> startDate,
    std::optional<DateTime> endDate, std::optional<QString> type)
    : PlainRecord({.label = std::move(label),
        .startDate = std::move(startDate),
        .endDate = std::move(endDate),
        .type = std::move(type)})
{
}

ReportPeriod ReportPeriod::fromJson(const Json &j)
{
    if (isNullRecord(j, "ReportPeriod"))
        return {};
    return ReportPeriod(
        text(j, "label"), textDateTime(j, "startDate"), textDateTime(j, "endDate"), text(j, "type"));
}

Json ReportPeriod::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "label", d.label);
    putIfPresent(o, "startDate", d.startDate);
    putIfPresent(o, "endDate", d.endDate);
    putIfPresent(o, "type", d.type);
    return o;
}

SalesSummary SalesSummary::fromJson(const Json &j)
{
    if (isNullRecord(j, "SalesSummary"))
        return {};
    return SalesSummary({.totalRevenue = decimal(j, "totalRevenue"),
        .totalOrders = whole(j, "totalOrders"),
        .completedOrders = whole(j, "completedOrders"),
        .cancelledOrders = whole(j, "cancelledOrders"),
        .averageOrderValue = decimal(j, "averageOrderValue"),
        .totalDiscount = decimal(j, "totalDiscount"),
        .totalTax = decimal(j, "totalTax"),
        .totalCollectionFee = decimal(j, "totalCollectionFee"),
        .previousPeriodRevenue = decimal(j, "previousPeriodRevenue"),
        .revenueGrowth = decimal(j, "revenueGrowth")});
}

Json SalesSummary::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "totalRevenue", d.totalRevenue);
    putIfPresent(o, "totalOrders", d.totalOrders);
    putIfPresent(o, "completedOrders", d.completedOrders);
    putIfPresent(o, "cancelledOrders", d.cancelledOrders);
    putIfPresent(o, "averageOrderValue", d.averageOrderValue);
    putIfPresent(o, "totalDiscount", d.totalDiscount);
    putIfPresent(o, "totalTax", d.totalTax);
    putIfPresent(o, "totalCollectionFee", d.totalCollectionFee);
    putIfPresent(o, "previousPeriodRevenue", d.previousPeriodRevenue);
    putIfPresent(o, "revenueGrowth", d.revenueGrowth);
    return o;
}

DailySales DailySales::fromJson(const Json &j)
{
    if (isNullRecord(j, "DailySales"))
        return {};
    return DailySales(
        {.date = textDateTime(j, "date"), .revenue = decimal(j, "revenue"), .orders = whole(j, "orders")});
}

Json DailySales::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "date", d.date);
    putIfPresent(o, "revenue", d.revenue);
    putIfPresent(o, "orders", d.orders);
    return o;
}

QString DailySales::formattedDate() const
{
    if (!d.date)
        return QString();
    return QStringLiteral("%1/%2").arg(d.date->day()).arg(d.date->month());
}

TestSales TestSales::fromJson(const Json &j)
{
    if (isNullRecord(j, "TestSales"))
        return {};
    return TestSales({.testId = text(j, "testId"),
        .testName = text(j, "testName"),
        .quantity = whole(j, "quantity"),
        .revenue = decimal(j, "revenue"),
        .percentage = decimal(j, "percentage"),
        .colorToken = text(j, "colorToken").value_or(QStringLiteral("VIBRANT_GREEN")),
        .testLink = text(j, "testLink").value_or(QString()),
        .orderLink = text(j, "orderLink").value_or(QString())});
}

Json TestSales::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "testId", d.testId);
    putIfPresent(o, "testName", d.testName);
    putIfPresent(o, "quantity", d.quantity);
    putIfPresent(o, "revenue", d.revenue);
    putIfPresent(o, "percentage", d.percentage);
    putIfPresent(o, "colorToken", d.colorToken);
    putIfPresent(o, "testLink", d.testLink);
    putIfPresent(o, "orderLink", d.orderLink);
    return o;
}

PaymentMethodSales PaymentMethodSales::fromJson(const Json &j)
{
    if (isNullRecord(j, "PaymentMethodSales"))
        return {};
    std::optional<QString> method = text(j, "method");
    std::optional<QString> icon = text(j, "iconName");
    return PaymentMethodSales({.method = method,
        .amount = decimal(j, "amount"),
        .count = whole(j, "count"),
        .percentage = decimal(j, "percentage"),
        .colorToken = text(j, "colorToken").value_or(QStringLiteral("WARNING")),
        .link = text(j, "link").value_or(QString()),
        .iconName = icon ? *icon : _getDefaultIconName(method)});
}

Json PaymentMethodSales::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "method", d.method);
    putIfPresent(o, "amount", d.amount);
    putIfPresent(o, "count", d.count);
    putIfPresent(o, "percentage", d.percentage);
    putIfPresent(o, "colorToken", d.colorToken);
    putIfPresent(o, "link", d.link);
    putIfPresent(o, "iconName", d.iconName);
    return o;
}

QString PaymentMethodSales::_getDefaultIconName(const std::optional<QString> &method)
{
    if (method) {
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

SaleStat SaleStat::fromJson(const Json &j)
{
    if (isNullRecord(j, "SaleStat"))
        return {};
    return SaleStat({.id = text(j, "id"),
        .label = text(j, "label"),
        .subLabel = text(j, "subLabel"),
        .value = text(j, "value"),
        .iconName = text(j, "iconName"),
        .colorToken = text(j, "colorToken"),
        .trend = decimal(j, "trend")});
}

Json SaleStat::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "id", d.id);
    putIfPresent(o, "label", d.label);
    putIfPresent(o, "subLabel", d.subLabel);
    putIfPresent(o, "value", d.value);
    putIfPresent(o, "iconName", d.iconName);
    putIfPresent(o, "colorToken", d.colorToken);
    putIfPresent(o, "trend", d.trend);
    return o;
}

RevenuePipelineStage RevenuePipelineStage::fromJson(const Json &j)
{
    if (isNullRecord(j, "RevenuePipelineStage"))
        return {};
    return RevenuePipelineStage({.label = text(j, "label"),
        .amount = decimal(j, "amount"),
        .colorToken = text(j, "colorToken"),
        .status = text(j, "status"),
        .link = text(j, "link")});
}

Json RevenuePipelineStage::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "label", d.label);
    putIfPresent(o, "amount", d.amount);
    putIfPresent(o, "colorToken", d.colorToken);
    putIfPresent(o, "status", d.status);
    putIfPresent(o, "link", d.link);
    return o;
}

LabSalesReport LabSalesReport::fromJson(const Json &j)
{
    if (isNullRecord(j, "LabSalesReport"))
        return {};
    return LabSalesReport({.labId = text(j, "labId"),
        .labName = text(j, "labName"),
        .period = nested(j, "period", &ReportPeriod::fromJson),
        .generatedAt = textDateTime(j, "generatedAt"),
        .summary = nested(j, "summary", &SalesSummary::fromJson),
        .dailySales = list(j, "dailySales", &DailySales::fromJson, true),
        .topTests = list(j, "topTests", &TestSales::fromJson, true),
        .paymentMethods = list(j, "paymentMethods", &PaymentMethodSales::fromJson, true),
        .saleStats = list(j, "saleStats", &SaleStat::fromJson, true),
        .revenuePipelineStages = list(j, "revenuePipelineStages", &RevenuePipelineStage::fromJson, true)});
}

Json LabSalesReport::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "labId", d.labId);
    putIfPresent(o, "labName", d.labName);
    putRecordIfPresent(o, "period", d.period);
    putIfPresent(o, "generatedAt", d.generatedAt);
    putRecordIfPresent(o, "summary", d.summary);
    putIfPresent(o, "dailySales", d.dailySales);
    putIfPresent(o, "topTests", d.topTests);
    putIfPresent(o, "paymentMethods", d.paymentMethods);
    putIfPresent(o, "saleStats", d.saleStats);
    putIfPresent(o, "revenuePipelineStages", d.revenuePipelineStages);
    return o;
}

} // namespace halvo
