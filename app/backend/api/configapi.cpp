/*
 * Reads server configuration and returns ApiService's tasks directly; the application document has
 * a fixed path, while a lab's value depends on the endpoint table and its path starts with null
 * without an entry.
 */
#include "backend/api/configapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

ConfigApi::ConfigApi()
    : m_api(std::make_unique<ApiService>())
    , m_config(AppConfig::instance())
{
}

// Defined here because unique_ptr needs the complete ApiService, which the header only
// forward-declares.
ConfigApi::~ConfigApi() = default;

QCoro::Task<ApiResponse<AppConfigDTO>> ConfigApi::getAppConfigs()
{
    return m_api->get<AppConfigDTO>(
        QLatin1String(kBasePath) + QStringLiteral("/PROVIDER"), &AppConfigDTO::fromJson);
}

QCoro::Task<ApiResponse<ConfigResponse>> ConfigApi::getLabConfig(QString labId)
{
    return m_api->get<ConfigResponse>(clientpaths::base(m_config, "entityConfig") + QStringLiteral("/LAB")
            + clientpaths::segments({labId}) + QStringLiteral("?configKey=")
            + QLatin1String(kSlotCollectionFeeKey),
        ConfigResponse::reader());
}

} // namespace halvo
