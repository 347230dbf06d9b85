#pragma once

#include "domain/labdashboard.h"
#include "domain/providerdashboard.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The role dashboard of a lab and the provider-wide dashboard (service "providerDashboard",
// not checked: without it the path begins with the text null). Both read the whole answer body
// and throw ApiError "Error fetching data from <path>: <cause>".
class DashboardApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    DashboardApi();
    explicit DashboardApi(AppConfig &config);
    ~DashboardApi();
    DashboardApi(const DashboardApi &) = delete;
    DashboardApi &operator=(const DashboardApi &) = delete;

    QCoro::Task<LabDashboardResponse> getLabDashboardData(QString labId);
    QCoro::Task<ProviderDashboardData> getProviderDashboardData();

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
