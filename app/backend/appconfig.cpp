/*
 * Answers configuration lookups from two layers: get asks the environment first and falls back to
 * a flat map of server values, while the endpoint getters read only the structured server
 * configuration. loadFromDto updates both server parts and saves them through QSettings as one
 * JSON object; load brings them back after the environment has been read. In that object the flat
 * values are plain members, and the structured part sits beside them under "_dto" as JSON text
 * inside a string.
 */
#include "backend/appconfig.h"

#include "backend/environment.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

using json = nlohmann::ordered_json;

json textMapToJson(const QMap<QString, QString> &map)
{
    json object = json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object[it.key().toStdString()] = it.value().toStdString();
    return object;
}

} // namespace

AppConfig &AppConfig::instance()
{
    static AppConfig config;
    return config;
}

QCoro::Task<> AppConfig::load()
{
    // Nothing here suspends, but load is a coroutine, so an exception thrown below reaches the
    // caller only when it awaits the returned task.
    if (this == &instance()) {
        Environment::load();
    } else {
        // A copy held elsewhere (a worker's) checks that the asset reads but leaves the
        // process-wide environment, which the process loaded at start, as it is.
        QFile file(Environment::envPath());
        if (!file.open(QIODevice::ReadOnly)
            || Environment::parse(QString::fromUtf8(file.readAll())).isEmpty())
            throw std::runtime_error("The environment file cannot be read");
    }
    restoreFromPrefs();
    co_return;
}

// Merges instead of replacing: stored values overwrite equal keys and leave other keys alone. With
// no stored entry, or with text that is not a JSON object, both members stay as they were.
void AppConfig::restoreFromPrefs()
{
    const QVariant stored = QSettings().value(QLatin1String(kPreferenceKey));
    if (!stored.isValid())
        return;
    std::optional<Stored> read = readStored(stored.toString());
    if (!read) {
        qDebug().noquote() << "Stored app configs are not readable; ignoring them";
        return;
    }
    m_dynamicConfigs.insert(read->values);
    // Goes by hasDto and not by dto, so a "_dto" that was present but unreadable resets m_dto to
    // absent.
    if (read->hasDto)
        m_dto = std::move(read->dto);
}

std::optional<AppConfig::Stored> AppConfig::readStored(const QString &text)
{
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the one check below covers both bad syntax and a wrong top-level kind.
    const json object = json::parse(text.toStdString(), nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    Stored stored;
    // Takes each member, "_dto" included. A string "12" is stored without its quotes, the number
    // 12 becomes the text 12, and true becomes the text true.
    for (const auto &[key, value] : object.items()) {
        const std::string flat = value.is_string() ? value.get<std::string>() : value.dump();
        stored.values.insert(QString::fromStdString(key), QString::fromStdString(flat));
    }
    const auto dto = object.find("_dto");
    if (dto == object.end())
        return stored;
    stored.hasDto = true;
    // A "_dto" that is not a string, does not parse or has the wrong shape ends in the catch: dto
    // stays absent while the flat values already collected are still returned.
    try {
        stored.dto = AppConfigDTO::fromJson(json::parse(dto->get<std::string>()));
    } catch (const std::exception &error) {
        qDebug().noquote() << "Stored server configuration is not readable; ignoring it:" << error.what();
    }
    return stored;
}

// A key found in the environment hides a server value of the same name.
std::optional<QString> AppConfig::get(const QString &key) const
{
    if (Environment::isLoaded()) {
        if (auto value = Environment::value(key))
            return value;
    } else {
        qWarning().noquote() << "Environment not loaded; using the server value of" << key << "instead";
    }
    const auto it = m_dynamicConfigs.constFind(key);
    if (it == m_dynamicConfigs.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QString> AppConfig::getEndpoint(const QString &service) const
{
    if (!m_dto)
        return std::nullopt;
    const auto it = m_dto->endpoints.constFind(service);
    if (it == m_dto->endpoints.constEnd())
        return std::nullopt;
    QString base = it->serviceEndpoint;
    if (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

std::optional<QString> AppConfig::getSubEndpoint(const QString &service, const QString &operation) const
{
    if (!m_dto)
        return std::nullopt;
    const auto it = m_dto->endpoints.constFind(service);
    if (it == m_dto->endpoints.constEnd())
        return std::nullopt;
    const auto op = it->endpoints.constFind(operation);
    if (op == it->endpoints.constEnd())
        return std::nullopt;
    return *op;
}

// With base "/lab/" and sub-path "/orders/", getEndpoint gives "/lab", the join gives
// "/lab/orders/" and the result is "/lab/orders". No separator is added, so a sub-path "orders"
// would give "/laborders".
std::optional<QString> AppConfig::getFullEndpoint(const QString &service, const QString &operation) const
{
    const auto base = getEndpoint(service);
    const auto sub = getSubEndpoint(service, operation);
    if (!base || !sub)
        return std::nullopt;
    QString full = *base + *sub;
    if (full.endsWith(u'/'))
        full.chop(1);
    return full;
}

void AppConfig::loadFromDto(const AppConfigDTO &dto)
{
    m_dto = dto;
    // Later inserts win on equal keys: serviceConfigs over layoutConfigs over thirdPartyKeys. The
    // merged map then overwrites m_dynamicConfigs key by key, so a key the server no longer sends
    // stays until clearDynamicConfigs.
    QMap<QString, QString> merged = dto.thirdPartyKeys;
    merged.insert(dto.layoutConfigs);
    merged.insert(dto.serviceConfigs);
    m_dynamicConfigs.insert(merged);
    saveToPrefs();
}

void AppConfig::clearDynamicConfigs()
{
    m_dynamicConfigs.clear();
    m_dto.reset();
    // Stores an empty object under the key instead of removing it; the next restore reads that as
    // no values and no "_dto".
    saveToPrefs();
}

// The member names must match those AppConfigDTO::fromJson looks up, because readStored feeds this
// text back to it.
std::string AppConfig::dtoToJsonText(const AppConfigDTO &dto)
{
    json endpoints = json::object();
    for (auto it = dto.endpoints.cbegin(); it != dto.endpoints.cend(); ++it) {
        endpoints[it.key().toStdString()] = json{
            {"serviceEndpoint", it->serviceEndpoint.toStdString()},
            {"endpoints", textMapToJson(it->endpoints)},
        };
    }
    const json object{
        {"endpoints", endpoints},
        {"thirdPartyKeys", textMapToJson(dto.thirdPartyKeys)},
        {"layoutConfigs", textMapToJson(dto.layoutConfigs)},
        {"serviceConfigs", textMapToJson(dto.serviceConfigs)},
    };
    return object.dump();
}

void AppConfig::saveToPrefs() const
{
    json copy = textMapToJson(m_dynamicConfigs);
    // Set after the flat values, so the current configuration replaces any "_dto" text that a
    // restore put into the map.
    if (m_dto)
        copy["_dto"] = dtoToJsonText(*m_dto);
    QSettings().setValue(QLatin1String(kPreferenceKey), QString::fromStdString(copy.dump()));
}

} // namespace halvo
