#include "domain/locationhelper.h"

#include "domain/plainjson.h"

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

double required(const Json &coords, const char *key)
{
    const std::optional<double> v = plain::strictDecimal(coords, key);
    if (!v)
        throw JsonReadError(JsonReadError::Kind::Type,
            QStringLiteral("\"%1\": a value is required").arg(QString::fromLatin1(key)));
    return *v;
}

} // namespace

LiveLocation LocationHelper::parseLocationTrackingMessage(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const Json frame = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (frame.is_discarded())
        throw JsonReadError(JsonReadError::Kind::Format, QStringLiteral("The tracking message is not JSON"));
    requireObject(frame, "tracking message");
    const Json &coords = plain::member(frame, "coords");
    requireObject(coords, "coords");
    LiveLocationFields f;
    f.latitude = required(coords, "latitude");
    f.longitude = required(coords, "longitude");
    f.accuracy = plain::strictDecimal(coords, "accuracy");
    f.altitude = plain::strictDecimal(coords, "altitude");
    f.altitudeAccuracy = plain::strictDecimal(coords, "altitudeAccuracy");
    f.heading = plain::strictDecimal(coords, "heading");
    f.speed = plain::strictDecimal(coords, "speed");
    f.timestamp = plain::strictDecimal(frame, "timestamp");
    return LiveLocation(std::move(f));
}

} // namespace halvo
