/*
 * Opens links with two calls in turn on the launcher channel, canLaunch and then launch, and
 * reduces their outcomes to one optional failure text. A separate check tells http and https
 * addresses from other links.
 */
#include "platform/urllauncher.h"

#include "platform/pluginregistry.h"

#include <QVariantMap>

namespace halvo::UrlLauncher {

QCoro::Task<std::optional<QString>> launch(QUrl url, QString cannotLaunch, Mode mode)
{
    const QString link = url.toString(QUrl::FullyEncoded);
    if (!url.isValid() || url.isEmpty())
        co_return cannotLaunch;
    const QString channel = QString::fromLatin1(kChannel);
    QVariantMap arguments{{QStringLiteral("url"), link}};
    // Default mode sends no mode key at all.
    if (mode == Mode::External)
        arguments.insert(QStringLiteral("mode"), QStringLiteral("externalApplication"));
    auto asking = PluginRegistry::call(channel, QStringLiteral("canLaunch"), arguments);
    const ChannelReply can = co_await std::move(asking);
    // A failed reply, such as NO_PLUGIN, counts the same as a plain false.
    if (!can.ok || !can.value.toBool())
        co_return cannotLaunch;
    auto launching = PluginRegistry::call(channel, QStringLiteral("launch"), arguments);
    const ChannelReply launched = co_await std::move(launching);
    // Only a failed reply can carry the launcher's own message; an ok reply with false falls back
    // to the caller's text.
    if (!launched.ok)
        co_return launched.errorMessage.isEmpty() ? cannotLaunch : launched.errorMessage;
    if (!launched.value.toBool())
        co_return cannotLaunch;
    co_return std::nullopt;
}

bool isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    // QUrl keeps the scheme in lower case, so "HTTP" matches too.
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace halvo::UrlLauncher
