/*
 * Reads and writes a user's location through two named operations of the "location" service, with
 * the user id as the last path segment. Reading parses the answer into a LiveLocation, while
 * writing sends the caller's JSON object and hands back the raw answer.
 */
#include "backend/api/locationapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using namespace clientpaths;

LocationApi::LocationApi()
    : LocationApi(AppConfig::instance())
{
}

LocationApi::LocationApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

LocationApi::~LocationApi() = default;

QCoro::Task<ApiResponse<LiveLocation>> LocationApi::getLocation(QString userId)
{
    return m_api->get<LiveLocation>(
        operation(m_config, "location", "getLocation") + segments({userId}), LiveLocation::reader());
}

QCoro::Task<ApiResponse<Json>> LocationApi::updateLocation(QString userId, JsonObject location)
{
    return m_api->put(
        operation(m_config, "location", "updateLocation") + segments({userId}), location.json());
}

} // namespace halvo
