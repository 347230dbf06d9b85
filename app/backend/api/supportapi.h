#pragma once

#include "domain/supportticket.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// Support tickets, as the dispute sheet raises them. The sheet keeps one for its life.
class SupportApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    SupportApi();
    explicit SupportApi(AppConfig &config);
    ~SupportApi();
    SupportApi(const SupportApi &) = delete;
    SupportApi &operator=(const SupportApi &) = delete;

    // POST base support + "/tickets" with the ticket body as given; the whole answer body is the
    // ticket; a body with "success": false is a failure. Throws ApiError "Error posting data to
    // <path>: <cause>".
    QCoro::Task<SupportTicketResponse> createSupportTicket(JsonObject ticket);

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
