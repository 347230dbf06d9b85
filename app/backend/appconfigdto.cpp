/*
 * Converts the server's configuration JSON into AppConfigDTO, checking the kind of each value it
 * reads. AppConfigDTO::fromJson requires the endpoint table and hands its entries to
 * ServiceEndpoint::fromJson; both use textMap for the optional text maps. A wrong kind anywhere
 * throws, so a caller gets a complete object or none.
 */
#include "backend/appconfigdto.h"

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

using json = nlohmann::ordered_json;

QString text(const json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// Absent or null gives an empty map; every value must be a JSON string.
QMap<QString, QString> textMap(const json &object, const char *key)
{
    QMap<QString, QString> map;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return map;
    // 302 is the id the library itself uses for a type mismatch, so these errors can be caught
    // together with those get raises.
    if (!it->is_object())
        throw json::type_error::create(302, std::string("\"") + key + "\" must be an object", &*it);
    for (const auto &[name, value] : it->items()) {
        if (!value.is_string())
            throw json::type_error::create(
                302, std::string("\"") + key + "." + name + "\" must be text", &value);
        map.insert(QString::fromStdString(name), text(value));
    }
    return map;
}

} // namespace

ServiceEndpoint ServiceEndpoint::fromJson(const json &json)
{
    // The parameter hides the alias of the same name, yet json::type_error still resolves, because
    // lookup before :: ignores variables.
    if (!json.is_object())
        throw json::type_error::create(302, "a service entry must be an object", &json);
    ServiceEndpoint service;
    const auto base = json.find("serviceEndpoint");
    // A missing or null base path leaves an empty string, whereas a non-string makes text throw.
    if (base != json.end() && !base->is_null())
        service.serviceEndpoint = text(*base);
    service.endpoints = textMap(json, "endpoints");
    return service;
}

AppConfigDTO AppConfigDTO::fromJson(const json &json)
{
    if (!json.is_object())
        throw json::type_error::create(302, "the configuration must be an object", &json);
    const auto table = json.find("endpoints");
    if (table == json.end() || !table->is_object())
        throw json::type_error::create(302, "\"endpoints\" must be an object", &json);
    AppConfigDTO dto;
    for (const auto &[name, entry] : table->items())
        dto.endpoints.insert(QString::fromStdString(name), ServiceEndpoint::fromJson(entry));
    dto.thirdPartyKeys = textMap(json, "thirdPartyKeys");
    dto.layoutConfigs = textMap(json, "layoutConfigs");
    dto.serviceConfigs = textMap(json, "serviceConfigs");
    return dto;
}

} // namespace halvo
