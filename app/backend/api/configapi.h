#pragma once

#include "backend/apiresponse.h"
#include "backend/appconfigdto.h"
#include "domain/providerconfig.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The server's application configuration document and a lab's configuration values. Made per
// call; every operation answers with an envelope and never throws.
class ConfigApi {
public:
    // Throws like ApiService when "API_BASE_URL" has no value.
    ConfigApi();
    ~ConfigApi();

    static constexpr const char *kBasePath = "/user/app-config/v1";
    static constexpr const char *kSlotCollectionFeeKey = "slot_collection_fee";

    // GET base + "/PROVIDER", "data" read as the configuration document.
    QCoro::Task<ApiResponse<AppConfigDTO>> getAppConfigs();
    // GET entityConfig + "/LAB/" + labId + "?configKey=slot_collection_fee".
    QCoro::Task<ApiResponse<ConfigResponse>> getLabConfig(QString labId);

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
