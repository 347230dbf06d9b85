#pragma once

// The settings of the outside map services: the maps key, the map ids and the addresses of the
// map script ("MAPS_SCRIPT_URL") and of the web services ("MAPS_WEB_SERVICE_URL").

#include "tracking/mapscripts.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace halvo::maps {

// An address the map services may be reached at: https, or http to the loopback host (tests and
// the development backend). None for anything else, including a missing or empty text.
std::optional<QUrl> allowedServiceUrl(const QString &text);

// A configuration value (the environment first, then the server's configuration); empty when
// there is none.
QString setting(const QString &key);
QString apiKey();

// The tracker page's and the picker page's configuration as the settings give it now.
mapscript::PageConfig trackerPageConfig();
mapscript::PageConfig pickerPageConfig();

} // namespace halvo::maps
