/*
 * Sends the release check: the endpoint table gives the path, the query is built from the version
 * and the optional architecture, and the answer's "data" comes back as raw JSON.
 */
#include "backend/api/updaterapi.h"

#include "backend/apipath.h"
#include "backend/apiservice.h"
#include "backend/appconfig.h"

namespace halvo {

UpdaterApi::UpdaterApi()
    : UpdaterApi(AppConfig::instance())
{
}

UpdaterApi::UpdaterApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

UpdaterApi::~UpdaterApi() = default;

namespace {

// A coroutine of its own, because checkForUpdate contains no co_return: it only hands back the
// task of whichever call it chose.
QCoro::Task<ApiResponse<nlohmann::ordered_json>> unresolved()
{
    co_return ApiResponse<nlohmann::ordered_json>::failure(QStringLiteral("Error fetching data"));
}

} // namespace

QString UpdaterApi::platformName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QCoro::Task<ApiResponse<nlohmann::ordered_json>> UpdaterApi::checkForUpdate(
    QString currentVersion, std::optional<QString> architecture)
{
    const std::optional<QString> endpoint
        = m_config.getFullEndpoint(QStringLiteral("release"), QStringLiteral("updateCheck"));
    if (!endpoint)
        return unresolved();
    // The query is replaced by the two parameters, whatever the path held.
    QString path = *endpoint + u'/' + platformName();
    const qsizetype query = path.indexOf(u'?');
    if (query >= 0)
        path.truncate(query);
    // Encoding matters for versions with a build part: "1.2+3" is sent as "1.2%2B3", since a bare
    // "+" may be read as a space.
    path += QStringLiteral("?currentVersion=") + apipath::queryValue(currentVersion);
    if (architecture)
        path += QStringLiteral("&architecture=") + apipath::queryValue(*architecture);
    return m_api->get(path);
}

} // namespace halvo
