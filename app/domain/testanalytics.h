#pragma once

// The order statistics and performance metrics of a test's analytics tab. Plain records that
// never travel; the figures come from TestAnalyticsMock.

#include "domain/kitvalues.h"

namespace halvo {

// Order statistics of one test (not the lab dashboards' record of the same name).
class OrderStats {
public:
    OrderStats(qint64 totalOrders, qint64 pendingOrders, qint64 completedOrders, qint64 cancelledOrders,
        double totalRevenue, double averageOrderValue, qint64 patientCount);

    qint64 totalOrders() const { return totalOrders_; }
    qint64 pendingOrders() const { return pendingOrders_; }
    qint64 completedOrders() const { return completedOrders_; }
    qint64 cancelledOrders() const { return cancelledOrders_; }
    double totalRevenue() const { return totalRevenue_; }
    double averageOrderValue() const { return averageOrderValue_; }
    qint64 patientCount() const { return patientCount_; }

private:
    qint64 totalOrders_;
    qint64 pendingOrders_;
    qint64 completedOrders_;
    qint64 cancelledOrders_;
    double totalRevenue_;
    double averageOrderValue_;
    qint64 patientCount_;
};

class TestPerformance {
public:
    TestPerformance(QString metric, double value, double change, QString unit);

    const QString &metric() const { return metric_; }
    double value() const { return value_; }
    double change() const { return change_; }
    const QString &unit() const { return unit_; }

private:
    QString metric_;
    double value_;
    double change_;
    QString unit_;
};

class TestAnalytics {
public:
    TestAnalytics(OrderStats orderStats, List<TestPerformance> performanceMetrics);

    const OrderStats &orderStats() const { return orderStats_; }
    const List<TestPerformance> &performanceMetrics() const { return performanceMetrics_; }

private:
    OrderStats orderStats_;
    List<TestPerformance> performanceMetrics_;
};

// The fixed analytics that the single test page shows for every test.
class TestAnalyticsMock {
public:
    // New instances on every call, always with the same figures.
    static TestAnalytics getMockAnalytics();
};

} // namespace halvo
