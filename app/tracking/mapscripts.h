#pragma once

// The script text that the map views run in their pages, and the reading of the picker page's
// messages. Values go in as script literals only: texts as JSON string literals (ASCII, every
// quote and control character escaped), numbers in their shortest round-trip form when finite,
// else null.

#include "tracking/mappoint.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

namespace halvo::mapscript {

// What a page needs to load its map: the maps key, the map id and the address of the map
// script (empty when the setting is missing or not allowed; the page then says so).
struct PageConfig {
    QString apiKey;
    QString mapId;
    QString scriptUrl;
};

QString number(double value);
QString string(const QString &text);
// "{lat: 12.5, lng: 77.0}", with null members for no point.
QString latLng(const MapPoint &point);
// The call of the page's marker function, made only when the page defines it.
QString guardedCall(const QStringList &arguments);

// The script of a finished tracker page: the globals, then the first marker call.
QString trackerFinished(const PageConfig &config, const MapPoint &current, const MapPoint &destination);
// A later position on the tracker page.
QString trackerUpdate(const MapPoint &current);
// The script of a finished picker page, and a later point.
QString pickerFinished(const PageConfig &config, double latitude, double longitude);
QString pickerUpdate(double latitude, double longitude);

// A "locationSelected" message: the JSON text of a list whose first two items are finite
// numbers (latitude, longitude); anything else gives none.
std::optional<std::pair<double, double>> decodeLocationSelected(const QString &text);

// Whether `url` is the page `page` ("qrc:/x" and "qrc:///x" alike, any fragment).
bool isPage(const QUrl &url, const QUrl &page);

} // namespace halvo::mapscript
