#pragma once

#include "domain/enums.h"
#include "domain/salesreport.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// A lab's sales report for a period that the client computes from the period type. The service
// "salesReport" is not checked: without it the path begins with the text null.
class SalesReportApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    SalesReportApi();
    explicit SalesReportApi(AppConfig &config);
    ~SalesReportApi();
    SalesReportApi(const SalesReportApi &) = delete;
    SalesReportApi &operator=(const SalesReportApi &) = delete;

    // POST base + "/lab/" + labId with the period of `type` as of now; the whole answer body is
    // the report. Throws ApiError "Error posting data to <path>: <cause>".
    QCoro::Task<LabSalesReport> getLabSalesReport(QString labId, ReportPeriodType type);

    // The labelled range of `type` as of `now` (local time), with "type" the type's text form.
    // The week ranges keep the time of day; last month and last year end at 00:00 of their
    // last day.
    static ReportPeriod periodFromType(ReportPeriodType type, const QDateTime &now);

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;

    static ReportPeriod _getPeriodFromType(ReportPeriodType type, const QDateTime &now);
};

} // namespace halvo
