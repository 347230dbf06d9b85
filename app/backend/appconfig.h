#pragma once

#include "backend/appconfigdto.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace halvo {

// The process-wide configuration: environment values, the server's values and its endpoint
// table. The server's part is kept in the preferences under "app_configs".
class AppConfig {
public:
    static AppConfig &instance();

    // Loads the environment asset (throws when it is missing or empty), then what the last
    // session kept in the preferences.
    QCoro::Task<> load();

    // Environment first, then the server's values.
    std::optional<QString> get(const QString &key) const;

    // The service's base path without one trailing "/"; absent when unknown.
    std::optional<QString> getEndpoint(const QString &service) const;
    // The operation's sub-path as stored; absent when unknown.
    std::optional<QString> getSubEndpoint(const QString &service, const QString &operation) const;
    // Base path and sub-path joined directly, one trailing "/" removed; absent when either is.
    std::optional<QString> getFullEndpoint(const QString &service, const QString &operation) const;

    void loadFromDto(const AppConfigDTO &dto);
    void clearDynamicConfigs();

    QMap<QString, QString> dynamicConfigs() const { return m_dynamicConfigs; }
    const std::optional<AppConfigDTO> &serverConfig() const { return m_dto; }

    // The server configuration in its stored "_dto" form (JSON text of an object).
    static std::string dtoToJsonText(const AppConfigDTO &dto);

    // What the preferences keep under "app_configs": the flat values (text values as they are,
    // others as JSON text) and the server configuration of "_dto". Never throws.
    struct Stored {
        QMap<QString, QString> values;
        bool hasDto = false; // "_dto" was there, readable or not
        std::optional<AppConfigDTO> dto;
    };
    // Absent when the text is not a JSON object.
    static std::optional<Stored> readStored(const QString &text);

    static constexpr const char *kPreferenceKey = "app_configs";

private:
    AppConfig() = default;
    void saveToPrefs() const;
    void restoreFromPrefs();

    QMap<QString, QString> m_dynamicConfigs;
    std::optional<AppConfigDTO> m_dto;
};

} // namespace halvo
