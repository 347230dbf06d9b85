#include "backend/api/dashboardapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace halvo {

DashboardApi::DashboardApi()
    : DashboardApi(AppConfig::instance())
{
}

DashboardApi::DashboardApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

DashboardApi::~DashboardApi() = default;

QCoro::Task<LabDashboardResponse> DashboardApi::getLabDashboardData(QString labId)
{
    return m_api->getAny<LabDashboardResponse>(clientpaths::base(m_config, "providerDashboard")
            + QStringLiteral("/lab-dashboard") + clientpaths::segments({labId}),
        &LabDashboardResponse::fromJson);
}

QCoro::Task<ProviderDashboardData> DashboardApi::getProviderDashboardData()
{
    return m_api->getAny<ProviderDashboardData>(
        clientpaths::base(m_config, "providerDashboard") + QStringLiteral("/provider-dashboard"),
        [](const nlohmann::ordered_json &body) {
            // A body that is no object, or one with keys none of which is a dashboard's (an
            // envelope around it, another service's answer), is no dashboard: it fails rather
            // than showing an empty one. Null and {} are a dashboard with nothing in it.
            static const std::array<const char *, 7> keys{"providerName", "kpis", "labPipeline",
                "pharmacyPipeline", "clinicPipeline", "businesses", "totalPipelineOrders"};
            if ((!body.is_object() && !body.is_null())
                || (body.is_object() && !body.empty()
                    && std::none_of(keys.begin(), keys.end(), [&body](const char *key) {
                           return body.contains(key);
                       })))
                throw std::runtime_error("The answer does not have the expected shape");
            return ProviderDashboardData::fromJson(body);
        });
}

} // namespace halvo
