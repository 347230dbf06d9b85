/*
 * Serves a key-value store on the preferences channel, backed by the application's default
 * QSettings, which each call opens anew.
 */
#include "plugins/plugins.h"

#include <QSettings>

namespace halvo::plugins {

void registerPreferences(const PluginRegistrar &registrar)
{
    const QString channel = QString::fromLatin1(kPreferencesChannel);
    registrar.channel(channel)->setHandler([channel](QString method,
                                               QVariantMap args) -> QCoro::Task<ChannelReply> {
        QSettings settings;
        const QString key = args.value(QStringLiteral("key")).toString();
        // Comes before the key check, as it is the one method that needs no key.
        if (method == QLatin1String("getAll")) {
            QVariantMap all;
            for (const QString &k : settings.allKeys())
                all.insert(k, settings.value(k));
            co_return ChannelReply::success(all);
        }
        // QSettings::remove() with an empty key would clear every entry. The check precedes the
        // method names, so an unknown method without a key answers "BAD_ARGS".
        if (key.isEmpty())
            co_return ChannelReply::failure(QStringLiteral("BAD_ARGS"), QStringLiteral("A key is required"));
        if (method == QLatin1String("get"))
            co_return ChannelReply::success(settings.value(key));
        if (method == QLatin1String("set")) {
            settings.setValue(key, args.value(QStringLiteral("value")));
            co_return ChannelReply::success(true);
        }
        if (method == QLatin1String("remove")) {
            // Takes the keys below it along: removing "a" removes "a/b" too.
            settings.remove(key);
            co_return ChannelReply::success(true);
        }
        co_return ChannelReply::notImplemented(channel, method);
    });
}

} // namespace halvo::plugins
