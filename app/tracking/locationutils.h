#pragma once

// The device's own position: the upload body that reports it, and the two calls of the
// geolocation channel ("halvo/geolocation") that read it.
//
// Channel methods: "isLocationServiceEnabled" (bool), "checkPermission" and "requestPermission"
// ("denied", "deniedForever", "whileInUse" or "always") and "getCurrentPosition" (a map of
// "latitude", "longitude", "accuracy", "altitude", "heading", "speed" and "timestamp", or a
// failure whose message is the service's).

#include "domain/jsonvalues.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <limits>
#include <stdexcept>

namespace halvo {

// A fix of the platform's location service; NaN where it has no value.
struct DevicePosition {
    double latitude = 0;
    double longitude = 0;
    double accuracy = std::numeric_limits<double>::quiet_NaN();
    double altitude = std::numeric_limits<double>::quiet_NaN();
    double heading = std::numeric_limits<double>::quiet_NaN();
    double speed = std::numeric_limits<double>::quiet_NaN();
    double timestamp = std::numeric_limits<double>::quiet_NaN(); // ms since the epoch

    // Reads the channel's map; none when latitude or longitude is not a finite number.
    static std::optional<DevicePosition> fromVariant(const QVariantMap &map);
    QVariantMap toVariant() const;
    // "Latitude: 12.9, Longitude: 77.6, Accuracy: 5.0" for the console.
    QString toString() const;
};

// A failure of the location service, with its message as the text.
class LocationError : public std::runtime_error {
public:
    explicit LocationError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

// {"userId", "coords": {"accuracy", "altitude", "altitudeAccuracy" (0.0), "heading", "latitude",
// "longitude", "speed"}, "timestamp" (now, whole ms as a decimal), "mocked" (false), "provider"
// ("GPS" below 10 m of accuracy, else "Network")}. Numbers are written as decimals; a value the
// fix does not have is written as null.
Json formatLocationData(const DevicePosition &position, const QString &userId);

// The current position, with the service's default accuracy. Throws LocationError with the
// service's message.
QCoro::Task<DevicePosition> getCurrentLocation();

// Returns when positions may be read; throws LocationError with "Location services are
// disabled.", "Location permission denied." or "Location permission permanently denied.".
QCoro::Task<> checkLocationPermissions();

} // namespace halvo
