#include "backend/api/configapi.h"

#include "backend/apipath.h"
#include "backend/apiservice.h"
#include "backend/appconfig.h"

namespace halvo {

ConfigApi::ConfigApi()
    : m_api(std::make_unique<ApiService>())
    , m_config(AppConfig::instance())
{
}

ConfigApi::~ConfigApi() = default;

QCoro::Task<ApiResponse<AppConfigDTO>> ConfigApi::getAppConfigs()
{
    return m_api->get<AppConfigDTO>(
        QLatin1String(kBasePath) + QStringLiteral("/PROVIDER"), &AppConfigDTO::fromJson);
}

QCoro::Task<ApiResponse<ConfigResponse>> ConfigApi::getLabConfig(QString labId)
{
    const QString base
        = m_config.getEndpoint(QStringLiteral("entityConfig")).value_or(QStringLiteral("null"));
    return m_api->get<ConfigResponse>(base + QStringLiteral("/LAB/") + apipath::segment(labId)
            + QStringLiteral("?configKey=") + QLatin1String(kSlotCollectionFeeKey),
        ConfigResponse::reader());
}

} // namespace halvo
