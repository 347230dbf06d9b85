/*
 * Answers "canLaunch" and "launch" on the URL channel; both put the address through one check, and
 * "launch" hands it to the desktop.
 */
#include "plugins/plugins.h"

#include <QDesktopServices>
#include <QUrl>

namespace halvo::plugins {

namespace {
QUrl launchableUrl(const QVariantMap &args)
{
    // Strict parsing rejects text that the tolerant mode would mend. Text without a scheme, such
    // as "example.org/a", gives an empty URL, which both methods read as a refusal.
    const QUrl url(args.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}
} // namespace

void registerUrlLauncher(const PluginRegistrar &registrar)
{
    const QString channel = QString::fromLatin1(kUrlLauncherChannel);
    registrar.channel(channel)->setHandler(
        [channel](QString method, QVariantMap args) -> QCoro::Task<ChannelReply> {
            const QUrl url = launchableUrl(args);
            // Says that the address is well formed; whether a program opened it shows in the
            // result of "launch".
            if (method == QLatin1String("canLaunch"))
                co_return ChannelReply::success(!url.isEmpty());
            if (method == QLatin1String("launch")) {
                if (url.isEmpty())
                    co_return ChannelReply::failure(
                        QStringLiteral("BAD_URL"), QStringLiteral("Not a valid address"));
                co_return ChannelReply::success(QDesktopServices::openUrl(url));
            }
            co_return ChannelReply::notImplemented(channel, method);
        });
}

} // namespace halvo::plugins
