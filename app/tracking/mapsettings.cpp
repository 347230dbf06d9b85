/*
 * Turns configuration values into what the map pages and web clients use. Settings are looked up
 * at each call, and a script address that fails the URL check becomes an empty text in the page
 * configuration.
 */
#include "tracking/mapsettings.h"

#include "backend/appconfig.h"

#include <QHostAddress>

namespace halvo::maps {

std::optional<QUrl> allowedServiceUrl(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return url;
    const QString host = url.host().toLower();
    const bool loopback = host == u"localhost" || QHostAddress(host).isLoopback();
    if (scheme == u"http" && loopback)
        return url;
    return std::nullopt;
}

QString setting(const QString &key)
{
    return AppConfig::instance().get(key).value_or(QString()).trimmed();
}

QString apiKey()
{
    return setting(QStringLiteral("GOOGLE_MAP_API_KEY"));
}

namespace {

mapscript::PageConfig pageConfig(const QString &mapIdKey)
{
    const auto script = allowedServiceUrl(setting(QStringLiteral("MAPS_SCRIPT_URL")));
    return {apiKey(), setting(mapIdKey), script ? script->toString(QUrl::FullyEncoded) : QString()};
}

} // namespace

mapscript::PageConfig trackerPageConfig()
{
    return pageConfig(QStringLiteral("TRACKER_MAP_ID"));
}

mapscript::PageConfig pickerPageConfig()
{
    return pageConfig(QStringLiteral("PICKER_MAP_ID"));
}

} // namespace halvo::maps
