/*
 * Fetches the two dashboards with getAny, where the body itself is the result instead of an
 * envelope's data. Each call hands wholebody::reader a list of top-level key names together with
 * the fromJson of its result type.
 */
#include "backend/api/dashboardapi.h"

#include "backend/api/clientpaths.h"
#include "backend/api/wholebody.h"
#include "backend/apiservice.h"

namespace halvo {

DashboardApi::DashboardApi()
    : DashboardApi(AppConfig::instance())
{
}

// The config is held by reference, so it must outlive this object.
DashboardApi::DashboardApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

// ApiService is complete here, as the deleter of unique_ptr requires.
DashboardApi::~DashboardApi() = default;

QCoro::Task<LabDashboardResponse> DashboardApi::getLabDashboardData(QString labId)
{
    // Lab "7" gives /lab-dashboard/7 after the base.
    return m_api->getAny<LabDashboardResponse>(clientpaths::base(m_config, "providerDashboard")
            + QStringLiteral("/lab-dashboard") + clientpaths::segments({labId}),
        wholebody::reader<LabDashboardResponse>(
            {"labId", "labName", "userRole", "labInfo", "dashboardData", "dashboardType"},
            &LabDashboardResponse::fromJson));
}

QCoro::Task<ProviderDashboardData> DashboardApi::getProviderDashboardData()
{
    return m_api->getAny<ProviderDashboardData>(
        clientpaths::base(m_config, "providerDashboard") + QStringLiteral("/provider-dashboard"),
        wholebody::reader<ProviderDashboardData>({"providerName", "kpis", "labPipeline", "pharmacyPipeline",
                                                     "clinicPipeline", "businesses", "totalPipelineOrders"},
            &ProviderDashboardData::fromJson));
}

} // namespace halvo
