#pragma once

#include "backend/apiresponse.h"
#include "domain/sla.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The service-level status of a lab order. The status sheet keeps one for its life.
class SlaApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    SlaApi();
    explicit SlaApi(AppConfig &config);
    ~SlaApi();
    SlaApi(const SlaApi &) = delete;
    SlaApi &operator=(const SlaApi &) = delete;

    // GET base sla + "/" + orderId.
    QCoro::Task<ApiResponse<SLAStatus>> getSlaStatus(QString orderId);

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
