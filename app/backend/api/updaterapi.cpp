#include "backend/api/updaterapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using namespace clientpaths;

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

QCoro::Task<ApiResponse<nlohmann::ordered_json>> UpdaterApi::checkForUpdate(
    QString currentVersion, std::optional<QString> architecture)
{
    // The query is replaced by the two parameters, whatever the path held.
    QString path = operation(m_config, "release", "updateCheck") + QStringLiteral("/macos");
    const qsizetype query = path.indexOf(u'?');
    if (query >= 0)
        path.truncate(query);
    path += QStringLiteral("?currentVersion=") + apipath::queryValue(currentVersion);
    if (architecture)
        path += QStringLiteral("&architecture=") + apipath::queryValue(*architecture);
    return m_api->get(path);
}

} // namespace halvo
