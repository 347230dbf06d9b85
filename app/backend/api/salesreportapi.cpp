/*
 * Computes the start and end of a reporting period in local time and posts it to fetch a lab's
 * sales report. getLabSalesReport takes the current time, lets _getPeriodFromType turn the period
 * type into a labelled range, and sends that range as the request body. Boundaries are built in
 * two ways: from calendar dates with a fixed clock time, or by stepping back whole 24-hour units
 * from the instant.
 */
#include "backend/api/salesreportapi.h"

#include "backend/api/clientpaths.h"
#include "backend/api/wholebody.h"
#include "backend/apiservice.h"

namespace halvo {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

DateTime local(const QDateTime &value)
{
    return DateTime::fromQDateTime(value.toLocalTime());
}

// Local midnight of the calendar day; year, month and day overflow into their neighbours
// (month 0 is December before, day 0 the last day of the month before).
DateTime midnight(int year, int month, int day)
{
    // Counting months from year 0 turns overflow into plain division: month 0 of 2025 gives 24300
    // - 1 = 24299, which splits into year 2024 and month 11 + 1 = 12.
    const int months = year * 12 + (month - 1);
    const QDate first(months / 12, months % 12 + 1, 1);
    // Counting from the first of the month lets the day run outside it: day 0 of March 2025 is 1
    // March minus one day, 28 February.
    return local(QDateTime(first.addDays(day - 1), QTime(0, 0)));
}

DateTime atTime(const QDate &date, int h, int m, int s)
{
    return local(QDateTime(date, QTime(h, m, s)));
}

// n days back as n × 24 hours of the instant.
DateTime daysBack(const QDateTime &now, int n)
{
    // The step has a fixed length, so across a daylight-saving change the result shows a different
    // local time of day than now.
    return local(now.addMSecs(-qint64(n) * kDayMs));
}

} // namespace

SalesReportApi::SalesReportApi()
    : SalesReportApi(AppConfig::instance())
{
}

SalesReportApi::SalesReportApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

SalesReportApi::~SalesReportApi() = default;

ReportPeriod SalesReportApi::_getPeriodFromType(ReportPeriodType type, const QDateTime &nowAny)
{
    // The weekday and dates below are local ones, so the input is converted first; near midnight a
    // UTC time can fall on another day.
    const QDateTime now = nowAny.toLocalTime();
    const QDate today = now.date();
    const int weekday = today.dayOfWeek(); // 1 = Monday .. 7 = Sunday
    const int y = today.year();
    const int m = today.month();
    const auto period = [type](const char *label, DateTime start, DateTime end) {
        return ReportPeriod(QString::fromLatin1(label), start, end, enumText(type));
    };
    switch (type) {
    case ReportPeriodType::today:
        return period("Today", atTime(today, 0, 0, 0), atTime(today, 23, 59, 59));
    case ReportPeriodType::yesterday: {
        const QDate day = now.addMSecs(-kDayMs).date();
        return period("Yesterday", atTime(day, 0, 0, 0), atTime(day, 23, 59, 59));
    }
    case ReportPeriodType::thisWeek:
        return period("This Week", daysBack(now, weekday - 1), local(now));
    case ReportPeriodType::lastWeek:
        // On a Wednesday (weekday 3) this runs from 9 days back, the Monday of last week, to 3
        // days back, its Sunday.
        return period("Last Week", daysBack(now, weekday + 6), daysBack(now, weekday));
    case ReportPeriodType::thisMonth:
        return period("This Month", midnight(y, m, 1), local(now));
    case ReportPeriodType::lastMonth:
        // In January m - 1 is 0, which midnight resolves to December of the year before; day 0 of
        // this month is the last day of the previous one.
        return period("Last Month", midnight(y, m - 1, 1), midnight(y, m, 0));
    case ReportPeriodType::thisYear:
        return period("This Year", midnight(y, 1, 1), local(now));
    case ReportPeriodType::lastYear:
        return period("Last Year", midnight(y - 1, 1, 1), midnight(y - 1, 12, 31));
    case ReportPeriodType::custom:
        // The day may go below 1: on 3 March it is -4, which midnight counts back to 24 February
        // in a common year.
        return period("Custom Period", midnight(y, m, today.day() - 7), local(now));
    }
    // Reached when the type matches no case above; it then gets the same range and label as
    // custom.
    return period("Custom Period", midnight(y, m, today.day() - 7), local(now));
}

ReportPeriod SalesReportApi::periodFromType(ReportPeriodType type, const QDateTime &now)
{
    return _getPeriodFromType(std::move(type), now);
}

QCoro::Task<LabSalesReport> SalesReportApi::getLabSalesReport(QString labId, ReportPeriodType type)
{
    const ReportPeriod period = _getPeriodFromType(type, QDateTime::currentDateTime());
    return m_api->postAny<LabSalesReport>(
        clientpaths::base(m_config, "salesReport") + QStringLiteral("/lab") + clientpaths::segments({labId}),
        period.toJson(),
        wholebody::reader<LabSalesReport>(
            {"labId", "labName", "period", "generatedAt", "summary", "dailySales", "topTests",
                "paymentMethods", "saleStats", "revenuePipelineStages"},
            &LabSalesReport::fromJson));
}

} // namespace halvo
