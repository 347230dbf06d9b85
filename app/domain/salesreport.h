#pragma once

// A lab's sales report for one period, and the period the report is asked for. Plain records
// with tolerant readers: JSON null reads as a record with every field absent, a date that does
// not parse reads as absent, and writers leave out what is absent.

#include "domain/plainrecord.h"

namespace halvo {

struct ReportPeriodFields {
    std::optional<QString> label;
    std::optional<DateTime> startDate;
    std::optional<DateTime> endDate;
    std::optional<QString> type; // "ReportPeriodType." and the period type's name
};

// A labelled date range of a report; also the request body of the sales report.
class ReportPeriod final : public PlainRecord<ReportPeriod, ReportPeriodFields> {
public:
    using PlainRecord::PlainRecord;
    static ReportPeriod fromJson(const Json &json);
    Json toJson() const;
    static constexpr bool readsNullAsEmpty = true;
    ReportPeriod(std::optional<QString> label, std::optional<DateTime> startDate,
        std::optional<DateTime> endDate, std::optional<QString> type);
};

struct SalesSummaryFields {
    std::optional<double> totalRevenue;
    std::optional<qint64> totalOrders;
    std::optional<qint64> completedOrders;
    std::optional<qint64> cancelledOrders;
    std::optional<double> averageOrderValue;
    std::optional<double> totalDiscount;
    std::optional<double> totalTax;
    std::optional<double> totalCollectionFee;
    std::optional<double> previousPeriodRevenue;
    std::optional<double> revenueGrowth;
};

// The totals of the period.
class SalesSummary final : public PlainRecord<SalesSummary, SalesSummaryFields> {
public:
    using PlainRecord::PlainRecord;
    static SalesSummary fromJson(const Json &json);
    Json toJson() const;
    static constexpr bool readsNullAsEmpty = true;
};

struct DailySalesFields {
    std::optional<DateTime> date;
    std::optional<double> revenue;
    std::optional<qint64> orders;
};

// Revenue and orders of one day.
class DailySales final : public PlainRecord<DailySales, DailySalesFields> {
public:
    using PlainRecord::PlainRecord;
    static DailySales fromJson(const Json &json);
    Json toJson() const;
    static constexpr bool readsNullAsEmpty = true;
    // Day "/" month without leading zeros ("5/3"), on the date's own clock; "" without a date.
    QString formattedDate() const;
};

struct TestSalesFields {
    std::optional<QString> testId;
    std::optional<QString> testName;
    std::optional<qint64> quantity;
    std::optional<double> revenue;
    std::optional<double> percentage;
    std::optional<QString> colorToken = QStringLiteral("VIBRANT_GREEN"); // when the object leaves it out
    std::optional<QString> testLink = QString(); // "" when the object leaves it out
    std::optional<QString> orderLink = QString();
};

// One of the best-selling tests.
class TestSales final : public PlainRecord<TestSales, TestSalesFields> {
public:
    using PlainRecord::PlainRecord;
    static TestSales fromJson(const Json &json);
    Json toJson() const;
    static constexpr bool readsNullAsEmpty = true;
};

struct PaymentMethodSalesFields {
    std::optional<QString> method;
    std::optional<double> amount;
    std::optional<qint64> count;
    std::optional<double> percentage;
    std::optional<QString> colorToken = QStringLiteral("WARNING"); // when the object leaves it out
    std::optional<QString> link = QString(); // "" when the object leaves it out
    std::optional<QString> iconName; // from the method when the object leaves it out
};

// The sales of one payment method.
class PaymentMethodSales final : public PlainRecord<PaymentMethodSales, PaymentMethodSalesFields> {
public:
    using PlainRecord::PlainRecord;
    Json toJson() const;
    static constexpr bool readsNullAsEmpty = true;
    // Without "iconName" the icon follows the method.
    static PaymentMethodSales fromJson(const Json &json);
    // The icon of a payment method: cash, card, upi and online (any case) have their own.
    static QString defaultIconName(const std::optional<QString> &method);

private:
    static QString _getDefaultIconName(const std::optional<QString> &method);
};

struct SaleStatFields {
    std::optional<QString> id;
    std::optional<QString> label;
    std::optional<QString> subLabel;
    std::optional<QString> value;
    std::optional<QString> iconName;
    std::optional<QString> colorToken;
    std::optional<double> trend;
};

// One headline figure of the report.
class SaleStat final : public PlainRecord<SaleStat, SaleStatFields> {
public:
    using PlainRecord::PlainRecord;
    static SaleStat fromJson(const Json &json);
    Json toJson() const;
    static constexpr bool readsNullAsEmpty = true;
};

struct RevenuePipelineStageFields {
    std::optional<QString> label;
    std::optional<double> amount;
    std::optional<QString> colorToken;
    std::optional<QString> status; // order status key of the stage
    std::optional<QString> link; // an application route
};

// One stage of the revenue pipeline.
class RevenuePipelineStage final : public PlainRecord<RevenuePipelineStage, RevenuePipelineStageFields> {
public:
    using PlainRecord::PlainRecord;
    static RevenuePipelineStage fromJson(const Json &json);
    Json toJson() const;
    static constexpr bool readsNullAsEmpty = true;
};

struct LabSalesReportFields {
    std::optional<QString> labId;
    std::optional<QString> labName;
    std::optional<ReportPeriod> period;
    std::optional<DateTime> generatedAt;
    std::optional<SalesSummary> summary;
    std::optional<List<DailySales>> dailySales;
    std::optional<List<TestSales>> topTests;
    std::optional<List<PaymentMethodSales>> paymentMethods;
    std::optional<List<SaleStat>> saleStats;
    std::optional<List<RevenuePipelineStage>> revenuePipelineStages;
};

// The sales report of one lab for one period.
class LabSalesReport final : public PlainRecord<LabSalesReport, LabSalesReportFields> {
public:
    using PlainRecord::PlainRecord;
    static LabSalesReport fromJson(const Json &json);
    Json toJson() const;
    static constexpr bool readsNullAsEmpty = true;
};

} // namespace halvo
