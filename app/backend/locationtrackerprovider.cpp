/*
 * Reads the running flag straight from the application settings, apart from the holder's state,
 * and registers the holder for building on first read.
 */
#include "backend/locationtrackerprovider.h"

#include <QSettings>

namespace halvo {

bool LocationTrackerNotifier::checkTrackingStatus()
{
    return QSettings().value(QLatin1String(kRunningKey), false).toBool();
}

const Provider<LocationTrackerNotifier> locationTrackerProvider{
    QStringLiteral("locationTracker"), [](ProviderContainer &) {
        return new LocationTrackerNotifier;
    }};

} // namespace halvo
