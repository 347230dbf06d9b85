#pragma once

#include "backend/apiservice.h"
#include "domain/shifts.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace halvo {

class AppConfig;

// A lab's weekly days off and scheduled holidays. Envelope operations never throw.
class ProviderApi {
public:
    using Json = ApiService::Json;

    ProviderApi();

    // The whole answer body is the holiday object. Throws ApiError
    // "Error fetching data from <path>: <cause>".
    QCoro::Task<Holiday> getLabHoliday(QString labId);
    QCoro::Task<ApiResponse<Json>> deleteHoliday(QString entityId, qint64 holidayId);
    QCoro::Task<ApiResponse<Json>> addScheduleHoliday(Json holiday);
    QCoro::Task<ApiResponse<Json>> updateWeeklyHolidays(Json weekly);

private:
    QString op(const char *operation) const;

    ApiService m_api;
    AppConfig &m_config;
};

} // namespace halvo
