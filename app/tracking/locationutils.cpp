/*
 * Reads the device's position over a platform channel and shapes it for storage, logging and
 * upload. A reply map becomes a position in which NaN marks an unknown value, and each output
 * handles that NaN in its own way: the upload body writes null, the variant map leaves the key
 * out. Channel failures reach callers of the two public coroutines as LocationError. Reading the
 * position does not check permissions itself, so a caller that wants the permission request made
 * awaits that check first.
 */
#include "tracking/locationutils.h"

#include "domain/numbertext.h"
#include "platform/pluginregistry.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvo {

namespace {

const QString kChannel = QStringLiteral("halvo/geolocation");

// A missing key gives an invalid variant and so NaN. The null test matters for a typed but null
// variant, which could otherwise convert to 0 and pass as a real reading.
double number(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok && value.isValid() && !value.isNull() ? d : std::numeric_limits<double>::quiet_NaN();
}

// JSON has no NaN or infinity, so both are turned into an explicit null here.
Json decimal(double value)
{
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

// The method name is taken by value so that it lives in the coroutine's own frame.
QCoro::Task<ChannelReply> call(QString method)
{
    auto pending = PluginRegistry::call(kChannel, std::move(method));
    co_return co_await std::move(pending);
}

QString failureText(const ChannelReply &reply)
{
    return reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage;
}

} // namespace

std::optional<DevicePosition> DevicePosition::fromVariant(const QVariantMap &map)
{
    DevicePosition p;
    p.latitude = number(map, "latitude");
    p.longitude = number(map, "longitude");
    // Only the coordinates are required. The test is for finiteness, so a fix at 0, 0 is accepted,
    // while the fields read below may stay NaN.
    if (!std::isfinite(p.latitude) || !std::isfinite(p.longitude))
        return std::nullopt;
    p.accuracy = number(map, "accuracy");
    p.altitude = number(map, "altitude");
    p.heading = number(map, "heading");
    p.speed = number(map, "speed");
    p.timestamp = number(map, "timestamp");
    return p;
}

// Optional values that are not finite are left out, and fromVariant reads an absent key back as
// NaN, so an unknown value survives the round trip.
QVariantMap DevicePosition::toVariant() const
{
    QVariantMap map{{QStringLiteral("latitude"), latitude}, {QStringLiteral("longitude"), longitude}};
    const auto put = [&map](const char *key, double value) {
        if (std::isfinite(value))
            map.insert(QLatin1String(key), value);
    };
    put("accuracy", accuracy);
    put("altitude", altitude);
    put("heading", heading);
    put("speed", speed);
    put("timestamp", timestamp);
    return map;
}

QString DevicePosition::toString() const
{
    return QStringLiteral("Latitude: %1, Longitude: %2, Accuracy: %3")
        .arg(shortestNumberText(latitude), shortestNumberText(longitude), shortestNumberText(accuracy));
}

Json formatLocationData(const DevicePosition &position, const QString &userId)
{
    // The time is that of building the body, not the fix's own timestamp. Multiplying and then
    // dividing by 1000 gives the same whole milliseconds: 1700000000123 stays 1700000000123, which
    // a double holds exactly.
    const qint64 micros = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
    const double timestamp = static_cast<double>(micros / 1000);
    Json coords = Json::object();
    coords["accuracy"] = decimal(position.accuracy);
    coords["altitude"] = decimal(position.altitude);
    coords["altitudeAccuracy"] = 0.0;
    coords["heading"] = decimal(position.heading);
    coords["latitude"] = decimal(position.latitude);
    coords["longitude"] = decimal(position.longitude);
    coords["speed"] = decimal(position.speed);
    Json body = Json::object();
    body["userId"] = userId.toStdString();
    body["coords"] = std::move(coords);
    body["timestamp"] = timestamp;
    body["mocked"] = false;
    // NaN compares false: an unknown accuracy is "Network".
    body["provider"] = position.accuracy < 10 ? "GPS" : "Network";
    return body;
}

QCoro::Task<DevicePosition> getCurrentLocation()
{
    auto asking = call(QStringLiteral("getCurrentPosition"));
    const ChannelReply reply = co_await std::move(asking);
    if (!reply.ok)
        throw LocationError(failureText(reply));
    // A successful reply whose value is not a map converts to an empty map, so it ends in the "no
    // coordinates" error below.
    const std::optional<DevicePosition> position = DevicePosition::fromVariant(reply.value.toMap());
    if (!position)
        throw LocationError(QStringLiteral("The location service gave no coordinates."));
    co_return *position;
}

QCoro::Task<> checkLocationPermissions()
{
    auto checking = call(QStringLiteral("isLocationServiceEnabled"));
    const ChannelReply enabled = co_await std::move(checking);
    if (!enabled.ok || !enabled.value.toBool())
        throw LocationError(QStringLiteral("Location services are disabled."));
    auto asking = call(QStringLiteral("checkPermission"));
    ChannelReply permission = co_await std::move(asking);
    // A failed check counts as "denied", which leads to a request rather than to an error.
    // "deniedForever" skips the request.
    QString state = permission.ok ? permission.value.toString() : QStringLiteral("denied");
    if (state == u"denied") {
        auto requesting = call(QStringLiteral("requestPermission"));
        permission = co_await std::move(requesting);
        state = permission.ok ? permission.value.toString() : QStringLiteral("denied");
        if (state == u"denied")
            throw LocationError(QStringLiteral("Location permission denied."));
    }
    if (state == u"deniedForever")
        throw LocationError(QStringLiteral("Location permission permanently denied."));
    // The request may also have answered "deniedForever", handled just above; any unknown or empty
    // state is refused here.
    if (state != u"whileInUse" && state != u"always")
        throw LocationError(QStringLiteral("Location permission denied."));
}

} // namespace halvo
