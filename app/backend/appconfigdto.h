#pragma once

#include <QMap>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace halvo {

// One backend service of the server's endpoint table: its base path and its operations'
// sub-paths.
struct ServiceEndpoint {
    QString serviceEndpoint;
    QMap<QString, QString> endpoints;

    // Throws nlohmann::json::exception on a value of the wrong kind.
    static ServiceEndpoint fromJson(const nlohmann::ordered_json &json);
};

// The server's application configuration: the endpoint table and three maps of settings.
struct AppConfigDTO {
    QMap<QString, ServiceEndpoint> endpoints;
    QMap<QString, QString> thirdPartyKeys;
    QMap<QString, QString> layoutConfigs;
    QMap<QString, QString> serviceConfigs;

    // Throws nlohmann::json::exception on a missing or non-object "endpoints", a service entry
    // that is not an object, or a non-text value in a text map.
    static AppConfigDTO fromJson(const nlohmann::ordered_json &json);
};

} // namespace halvo
