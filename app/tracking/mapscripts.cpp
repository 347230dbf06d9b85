/*
 * Builds the JavaScript that drives the map pages and checks what comes back from them. Values
 * pass through the literal helpers before they enter script text, so that text cannot end its
 * string early and a number is either finite or null. A finished page gets its globals and a first
 * marker call in one script; later positions send the marker call alone.
 */
#include "tracking/mapscripts.h"

#include "domain/numbertext.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvo::mapscript {

QString number(double value)
{
    return std::isfinite(value) ? shortestNumberText(value) : QStringLiteral("null");
}

// The result includes its surrounding quotes, so callers insert it bare: a"b becomes "a\"b". The
// replace handler substitutes invalid UTF-8 instead of throwing.
QString string(const QString &text)
{
    const nlohmann::json value = text.toStdString();
    // ASCII only: no raw line or paragraph separators that older script parsers reject.
    return QString::fromStdString(value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
}

QString latLng(const MapPoint &point)
{
    if (!point.valid)
        return QStringLiteral("{lat: null, lng: null}");
    return QStringLiteral("{lat: %1, lng: %2}").arg(number(point.latitude), number(point.longitude));
}

// typeof does not throw for an undeclared name, so the script does nothing on a page without the
// function.
QString guardedCall(const QStringList &arguments)
{
    return QStringLiteral("if (typeof updateMarkerPosition === 'function') { updateMarkerPosition(%1); }")
        .arg(arguments.join(QStringLiteral(", ")));
}

namespace {

QString globals(const PageConfig &config, const MapPoint &initial)
{
    // The four values go in through one arg() call, which substitutes them in a single pass;
    // chained calls would also replace a "%2" found inside a key.
    return QStringLiteral("window.mapKey = %1;\nwindow.mapId = %2;\nwindow.mapScriptUrl = %3;\n"
                          "window.initialLatLng = %4;\n")
        .arg(string(config.apiKey), string(config.mapId), string(config.scriptUrl), latLng(initial));
}

} // namespace

QString trackerUpdate(const MapPoint &current)
{
    return guardedCall({number(current.latitude), number(current.longitude), number(current.heading),
        number(current.speed)});
}

// The globals come first so that they are set by the time the marker function runs.
QString trackerFinished(const PageConfig &config, const MapPoint &current, const MapPoint &destination)
{
    return globals(config, current)
        + QStringLiteral("window.destinationLatLng = %1;\n").arg(latLng(destination))
        + trackerUpdate(current);
}

QString pickerUpdate(double latitude, double longitude)
{
    return guardedCall({number(latitude), number(longitude)});
}

QString pickerFinished(const PageConfig &config, double latitude, double longitude)
{
    return globals(config, MapPoint::at(latitude, longitude)) + pickerUpdate(latitude, longitude);
}

std::optional<std::pair<double, double>> decodeLocationSelected(const QString &text)
{
    // With exceptions off, bad JSON gives a discarded value, which fails the array test. [12.5,
    // 77.5, "x"] is accepted and its third item ignored; ["12.5", 77.5] is not.
    const nlohmann::json value = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    const double latitude = value[0].get<double>();
    const double longitude = value[1].get<double>();
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return std::nullopt;
    return std::pair{latitude, longitude};
}

bool isPage(const QUrl &url, const QUrl &page)
{
    // The fragment is not compared, but a query, user info or explicit port makes the address a
    // different page.
    return url.scheme() == page.scheme() && url.host().isEmpty() && page.host().isEmpty()
        && url.path() == page.path() && !url.hasQuery() && url.userInfo().isEmpty() && url.port() == -1;
}

} // namespace halvo::mapscript
