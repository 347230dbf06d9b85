/*
 * Builds the links an order card can open and passes them on to UrlLauncher. The builders share
 * one contract: input that cannot make an acceptable address gives an invalid QUrl instead of an
 * error, so a caller can pass the result straight to launch(). The two map links read their base
 * from AppConfig at the time of the call, so nothing is cached between calls.
 */
#include "orders/events/orderlinks.h"

#include "backend/appconfig.h"
#include "domain/numbertext.h"
#include "platform/urllauncher.h"

#include <QUrlQuery>

namespace halvo::OrderLinks {

QUrl phone(const QString &scheme, const QString &number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url;
    url.setScheme(scheme);
    url.setPath(trimmed);
    return url.isValid() ? url : QUrl();
}

QUrl directions(double latitude, double longitude)
{
    // The default stands in for a missing setting, not for a blank one: a value of spaces trims to
    // an empty host, which the check below refuses.
    const QString configured = AppConfig::instance()
                                   .get(QString::fromLatin1(kDirectionsHostKey))
                                   .value_or(QString::fromLatin1(kDefaultDirectionsHost))
                                   .trimmed();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // QUrl keeps a host in lower case, so the check compares it with the lowered setting: a host
    // configured with capitals still passes.
    url.setHost(configured, QUrl::StrictMode);
    // A host only: anything that would make it a path, a user or a port is refused.
    if (!url.isValid() || url.host().isEmpty() || url.host() != configured.toLower())
        return {};
    url.setPath(QStringLiteral("/maps/dir/"));
    const auto shortest = [](double v) {
        return shortestNumberText(v, WholeNumber::WithoutPoint);
    };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("destination"), shortest(latitude) + u',' + shortest(longitude));
    query.addQueryItem(QStringLiteral("travelmode"), QStringLiteral("driving"));
    url.setQuery(query);
    return url;
}

QUrl mapSearch(double latitude, double longitude)
{
    const QString base = AppConfig::instance()
                             .get(QString::fromLatin1(kMapSearchKey))
                             .value_or(QStringLiteral("https://maps.google.com/maps"));
    QUrl url(base, QUrl::StrictMode);
    const bool loopback
        = url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost");
    if (!url.isValid() || url.host().isEmpty()
        || !(url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && loopback)))
        return {};
    // Starting from the address's own query keeps parameters that the setting already has:
    // "?hl=en" becomes "?hl=en&q=12.5,77.25".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("q"),
        shortestNumberText(latitude, WholeNumber::WithoutPoint) + u','
            + shortestNumberText(longitude, WholeNumber::WithoutPoint));
    url.setQuery(query);
    return url;
}

QUrl prescription(const QString &text)
{
    // Strict parsing refuses malformed text instead of repairing it, and a bare file name fails
    // for want of a host.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return url;
}

QCoro::Task<std::optional<QString>> launch(QUrl url, QString cannotLaunch, Mode mode)
{
    return UrlLauncher::launch(std::move(url), std::move(cannotLaunch),
        mode == Mode::External ? UrlLauncher::Mode::External : UrlLauncher::Mode::Default);
}

} // namespace halvo::OrderLinks
