#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace halvo {

// The environment asset: KEY=VALUE lines read once at start-up into a process-wide table.
class Environment {
public:
    // Name of the asset; reading it logs "ENV loaded: ".
    static QString envFile();
    // Where the asset is read from; the built-in asset unless a test or a deployment points
    // elsewhere.
    static QString envPath();
    static void setEnvPath(const QString &path);

    // Reads the asset; throws std::runtime_error when it is missing or holds no value.
    static void load();
    // Reads the given text as an environment file (same rules as load()).
    static void loadFromString(const QString &text);
    static bool isLoaded();
    static std::optional<QString> value(const QString &key);
    // Forgets every value (back to "not loaded").
    static void reset();

    // KEY=VALUE lines; "#" comments, blank lines, "export " and surrounding quotes allowed.
    static QHash<QString, QString> parse(const QString &text);
};

} // namespace halvo
