/*
 * Answers "getAll" on the package-info channel with the application's title, name and version,
 * read anew at each call; another method is answered as not implemented.
 */
#include "plugins/plugins.h"

#include "shell/startup/appmodule.h"

#include <QCoreApplication>

namespace halvo::plugins {

void registerPackageInfo(const PluginRegistrar &registrar)
{
    const QString channel = QString::fromLatin1(kPackageInfoChannel);
    registrar.channel(channel)->setHandler(
        [channel](QString method, QVariantMap) -> QCoro::Task<ChannelReply> {
            if (method != QLatin1String("getAll"))
                co_return ChannelReply::notImplemented(channel, method);
            // The version fills two keys, so a reader of "buildNumber" gets the same string as for
            // "version".
            co_return ChannelReply::success(QVariantMap{
                {QStringLiteral("appName"), AppModule::applicationTitle()},
                {QStringLiteral("packageName"), QCoreApplication::applicationName()},
                {QStringLiteral("version"), AppModule::applicationVersion()},
                {QStringLiteral("buildNumber"), AppModule::applicationVersion()},
            });
        });
}

} // namespace halvo::plugins
