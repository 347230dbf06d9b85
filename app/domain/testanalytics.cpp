/*
 * Builds the value objects behind a test's analytics tab. The constructors store what they are
 * given without checking or deriving anything, and getMockAnalytics() fills them with fixed
 * figures.
 */
#include "domain/testanalytics.h"

namespace halvo {

OrderStats::OrderStats(qint64 totalOrders, qint64 pendingOrders, qint64 completedOrders,
    qint64 cancelledOrders, double totalRevenue, double averageOrderValue, qint64 patientCount)
    : totalOrders_(totalOrders)
    , pendingOrders_(pendingOrders)
    , completedOrders_(completedOrders)
    , cancelledOrders_(cancelledOrders)
    , totalRevenue_(totalRevenue)
    , averageOrderValue_(averageOrderValue)
    , patientCount_(patientCount)
{
}

TestPerformance::TestPerformance(QString metric, double value, double change, QString unit)
    : metric_(std::move(metric))
    , value_(value)
    , change_(change)
    , unit_(std::move(unit))
{
}

TestAnalytics::TestAnalytics(OrderStats orderStats, List<TestPerformance> performanceMetrics)
    : orderStats_(orderStats)
    , performanceMetrics_(std::move(performanceMetrics))
{
}

TestAnalytics TestAnalyticsMock::getMockAnalytics()
{
    // The counts agree with each other: 23 pending + 1187 completed + 35 cancelled = 1245 orders,
    // and 35 of 1245 is the 2.8 % cancellation rate below. Change them together. A negative
    // change, such as -0.5 hrs, means the metric fell.
    return TestAnalytics(OrderStats(1245, 23, 1187, 35, 2457800.0, 1975.0, 876),
        List<TestPerformance>{
            TestPerformance(QStringLiteral("Growth Rate"), 12.5, 2.3, QStringLiteral("%")),
            TestPerformance(QStringLiteral("Avg. Turnaround"), 4.2, -0.5, QStringLiteral("hrs")),
            TestPerformance(QStringLiteral("Patient Repeat"), 34.8, 5.2, QStringLiteral("%")),
            TestPerformance(QStringLiteral("Cancellation Rate"), 2.8, -0.3, QStringLiteral("%")),
        });
}

} // namespace halvo
