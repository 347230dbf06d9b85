/*
 * Requests the lab order display configuration from a fixed path that needs no endpoint table
 * entry.
 */
#include "backend/api/entityorderuiconfigapi.h"

namespace halvo {

EntityOrderUiConfigApi::EntityOrderUiConfigApi()
    : EntityOrderUiConfigApi(std::make_shared<ApiService>())
{
}

// Takes a share in the service, so several clients can use one.
EntityOrderUiConfigApi::EntityOrderUiConfigApi(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<ApiResponse<LabOrderUIConfig>> EntityOrderUiConfigApi::fetchLabOrderConfig()
{
    return m_api->get(basePath() + QStringLiteral("/LAB_ORDER"), LabOrderUIConfig::reader());
}

} // namespace halvo
