#pragma once

#include "backend/apiresponse.h"
#include "domain/orderparties.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The live location of a field agent.
class LocationApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    LocationApi();
    explicit LocationApi(AppConfig &config);
    ~LocationApi();
    LocationApi(const LocationApi &) = delete;
    LocationApi &operator=(const LocationApi &) = delete;

    // GET location.getLocation + "/" + userId.
    QCoro::Task<ApiResponse<LiveLocation>> getLocation(QString userId);
    // PUT location.updateLocation + "/" + userId with the body as given; "data" stays raw JSON.
    QCoro::Task<ApiResponse<Json>> updateLocation(QString userId, JsonObject location);

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
