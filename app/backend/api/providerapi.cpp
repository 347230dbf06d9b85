/*
 * Sends holiday requests to named operations of the "provider" service. The read returns a bare
 * Holiday, while the three writes return an envelope with raw JSON; a deletion names its target in
 * the path, and the other two send the caller's body unchanged.
 */
#include "backend/api/providerapi.h"

#include "backend/api/clientpaths.h"

namespace halvo {

ProviderApi::ProviderApi()
    : m_config(AppConfig::instance())
{
}

QString ProviderApi::op(const char *operation) const
{
    return clientpaths::operation(m_config, "provider", operation);
}

QCoro::Task<Holiday> ProviderApi::getLabHoliday(QString labId)
{
    return m_api.getAny<Holiday>(op("getLabHoliday") + clientpaths::segments({labId}), Holiday::reader());
}

QCoro::Task<ApiResponse<ProviderApi::Json>> ProviderApi::deleteHoliday(QString entityId, qint64 holidayId)
{
    // The numeric id becomes decimal text, so entity E1 and holiday 42 end the path with "/E1/42".
    return m_api.del(op("deleteHoliday") + clientpaths::segments({entityId, QString::number(holidayId)}));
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
