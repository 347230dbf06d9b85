#pragma once

#include "backend/apiresponse.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The release check of the desktop build.
class UpdaterApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    UpdaterApi();
    explicit UpdaterApi(AppConfig &config);
    ~UpdaterApi();
    UpdaterApi(const UpdaterApi &) = delete;
    UpdaterApi &operator=(const UpdaterApi &) = delete;

    // GET release.updateCheck + "/" + platformName() with the query set to "currentVersion"
    // and, when given, "architecture"; "data" stays raw JSON. Without the release service in
    // the endpoint table nothing is sent and the answer is the failure "Error fetching data".
    QCoro::Task<ApiResponse<nlohmann::ordered_json>> checkForUpdate(
        QString currentVersion, std::optional<QString> architecture);

    // The platform the build runs on, as the release service names it: "macos", "linux",
    // "windows".
    static QString platformName();

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
