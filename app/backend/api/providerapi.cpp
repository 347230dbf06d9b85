#include "backend/api/providerapi.h"

#include "backend/apipath.h"
#include "backend/appconfig.h"

namespace halvo {

ProviderApi::ProviderApi()
    : m_config(AppConfig::instance())
{
}

// An absent part of the endpoint table goes into the path as "null"; the backend rejects it.
QString ProviderApi::op(const char *operation) const
{
    return m_config.getFullEndpoint(QStringLiteral("provider"), QLatin1String(operation))
        .value_or(QStringLiteral("null"));
}

QCoro::Task<Holiday> ProviderApi::getLabHoliday(QString labId)
{
    return m_api.getAny<Holiday>(op("getLabHoliday") + u'/' + apipath::segment(labId), Holiday::reader());
}

QCoro::Task<ApiResponse<ProviderApi::Json>> ProviderApi::deleteHoliday(QString entityId, qint64 holidayId)
{
    return m_api.del(
        op("deleteHoliday") + u'/' + apipath::segment(entityId) + u'/' + QString::number(holidayId));
}

QCoro::Task<ApiResponse<ProviderApi::Json>> ProviderApi::addScheduleHoliday(Json holiday)
{
    return m_api.post(op("addScheduleHoliday"), std::move(holiday));
}

QCoro::Task<ApiResponse<ProviderApi::Json>> ProviderApi::updateWeeklyHolidays(Json weekly)
{
    return m_api.put(op("updateWeeklyHolidays"), std::move(weekly));
}

} // namespace halvo
