/*
 * Builds the links an order offers and opens them through the URL launcher plugin. phone() and
 * directions() only produce a QUrl, and launch() takes such a URL and asks the plugin twice, first
 * whether it can open it and then to open it. An empty URL from directions() needs no check by the
 * caller, because launch() answers it with the cannotLaunch text.
 */
#include "orders/orderlinks.h"

#include "backend/appconfig.h"
#include "orders/orderactionscardstate.h"
#include "platform/pluginregistry.h"

#include <QLocale>
#include <QUrlQuery>
#include <QVariantMap>

namespace halvo::OrderLinks {

QUrl phone(const QString &scheme, const QString &number)
{
    return OrderActionsCardState::phoneLink(scheme, number);
}

QUrl directions(double latitude, double longitude)
{
    const QString configured = AppConfig::instance()
                                   .get(QString::fromLatin1(kDirectionsHostKey))
                                   .value_or(QString::fromLatin1(kDefaultDirectionsHost))
                                   .trimmed();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // QUrl lowercases the host it stores, so the check below compares with the lowercased setting
    // and accepts capitals in it. A setting that is blank after trimming leaves the host empty and
    // gives an empty URL.
    url.setHost(configured, QUrl::StrictMode);
    // A host only: anything that would make it a path, a user or a port is refused.
    if (!url.isValid() || url.host().isEmpty() || url.host() != configured.toLower())
        return {};
    url.setPath(QStringLiteral("/maps/dir/"));
    // Writes the fewest digits that read back as the same double. The default precision of six
    // digits would turn 12.971599 into 12.9716 and move the destination.
    const auto shortest = [](double v) {
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("destination"), shortest(latitude) + u',' + shortest(longitude));
    query.addQueryItem(QStringLiteral("travelmode"), QStringLiteral("driving"));
    url.setQuery(query);
    return url;
}

// Returns no value on success, else the text to show. The parameters are taken by value because
// the coroutine still needs them after it suspends, when a caller's temporaries may be gone.
QCoro::Task<std::optional<QString>> launch(QUrl url, QString cannotLaunch, Mode mode)
{
    const QString link = url.toString(QUrl::FullyEncoded);
    if (!url.isValid() || url.isEmpty())
        co_return cannotLaunch;
    const QString channel = QString::fromLatin1(OrderActionsCardState::kUrlLauncherChannel);
    QVariantMap arguments{{QStringLiteral("url"), link}};
    if (mode == Mode::External)
        arguments.insert(QStringLiteral("mode"), QStringLiteral("externalApplication"));
    auto asking = PluginRegistry::call(channel, QStringLiteral("canLaunch"), arguments);
    const ChannelReply can = co_await std::move(asking);
    if (!can.ok || !can.value.toBool())
        co_return cannotLaunch;
    auto launching = PluginRegistry::call(channel, QStringLiteral("launch"), arguments);
    const ChannelReply launched = co_await std::move(launching);
    // A failed call reports the plugin's own message when it has one; a call that succeeds but
    // answers false gets the general text.
    if (!launched.ok)
        co_return launched.errorMessage.isEmpty() ? cannotLaunch : launched.errorMessage;
    if (!launched.value.toBool())
        co_return cannotLaunch;
    co_return std::nullopt;
}

} // namespace halvo::OrderLinks
