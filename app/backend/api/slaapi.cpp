/*
 * Looks up the service-level status of one order with a single GET, whose path is the configured
 * "sla" base with the order id as its last segment.
 */
#include "backend/api/slaapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using namespace clientpaths;

SlaApi::SlaApi()
    : SlaApi(AppConfig::instance())
{
}

SlaApi::SlaApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

SlaApi::~SlaApi() = default;

QCoro::Task<ApiResponse<SLAStatus>> SlaApi::getSlaStatus(QString orderId)
{
    return m_api->get<SLAStatus>(base(m_config, "sla") + segments({orderId}), SLAStatus::reader());
}

} // namespace halvo
