/*
 * Turns tracking messages and place details into the app's own location values. Tracking text is
 * parsed, checked and copied into a LiveLocation. For places, convertPlacesDetailsResponseToJson
 * builds JSON in the shape that parseGooglePlaceDetails reads, and the latter picks out address
 * parts through getComponent. Input of the wrong shape ends in a JsonReadError, while an address
 * part that no component offers is just an empty value.
 */
#include "domain/locationhelper.h"

#include "domain/plainjson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace halvo {

namespace {

double required(const Json &coords, const char *key)
{
    const std::optional<double> v = plain::strictDecimal(coords, key);
    // Tests for a value, not for its size, so a coordinate of 0 passes.
    if (!v)
        throw JsonReadError(JsonReadError::Kind::Type,
            QStringLiteral("\"%1\": a value is required").arg(QString::fromLatin1(key)));
    return *v;
}

// The first component whose types include any of `types`; none when no component does.
std::optional<QString> getComponent(
    const Json &components, std::initializer_list<const char *> types, bool useShortName = false)
{
    // The components' order decides, not that of the wanted types: a sublocality listed ahead of a
    // locality wins even if locality is named first in the call.
    for (const Json &component : components) {
        requireObject(component, "address component");
        const Json &kinds = plain::member(component, "types");
        if (!kinds.is_array())
            throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("\"types\": a list is required"));
        const bool matches = std::any_of(kinds.begin(), kinds.end(), [&types](const Json &kind) {
            // The string check has to come first, since get_ref throws on another type; entries
            // that are not strings are passed over.
            return kind.is_string() && std::any_of(types.begin(), types.end(), [&kind](const char *wanted) {
                return kind.get_ref<const std::string &>() == wanted;
            });
        });
        if (matches)
            return plain::text(component, useShortName ? "short_name" : "long_name");
    }
    return std::nullopt;
}

} // namespace

LiveLocation LocationHelper::parseLocationTrackingMessage(const QString &text)
{
    // Needs a name of its own, because the parser reads through pointers into these bytes.
    const QByteArray utf8 = text.toUtf8();
    // The last argument turns off the parser's exceptions; bad text gives a discarded value, which
    // becomes a JsonReadError below.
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
    // Read from the frame itself, beside coords and not inside it.
    f.timestamp = plain::strictDecimal(frame, "timestamp");
    return LiveLocation(std::move(f));
}

Json LocationHelper::convertPlacesDetailsResponseToJson(const PlaceDetails &details)
{
    Json components = Json::array();
    for (const PlaceAddressComponent &c : details.addressComponents) {
        // Starts as an array, so a component without types gives [] and not null, which
        // getComponent would reject.
        Json types = Json::array();
        for (const QString &type : c.types)
            types.push_back(type.toStdString());
        components.push_back({{"long_name", c.longName.toStdString()},
            {"short_name", c.shortName.toStdString()}, {"types", types}});
    }
    Json result = Json::object();
    result["formatted_address"]
        = details.formattedAddress ? Json(details.formattedAddress->toStdString()) : Json(nullptr);
    result["address_components"] = std::move(components);
    // The double braces make an object with one member; single ones would make a list of two.
    return Json{{"result", std::move(result)}};
}

PlaceFields LocationHelper::parseGooglePlaceDetails(const Json &json)
{
    const Json &result = plain::member(json, "result");
    requireObject(result, "result");
    const Json &components = plain::member(result, "address_components");
    if (!components.is_array())
        throw JsonReadError(
            JsonReadError::Kind::Type, QStringLiteral("\"address_components\": a list is required"));
    // Each entry searches all components afresh, so one component can fill two entries: a
    // sublocality that comes first gives both areaLocality and subLocality. The country takes the
    // short name, such as IN for India.
    return {
        {QStringLiteral("areaLocality"),
            getComponent(components, {"administrative_area_level_3", "locality", "sublocality"})},
        {QStringLiteral("subLocality"), getComponent(components, {"sublocality_level_1", "sublocality"})},
        {QStringLiteral("formattedAddress"), plain::text(result, "formatted_address")},
        {QStringLiteral("pinCode"), getComponent(components, {"postal_code"})},
        {QStringLiteral("streetName"), getComponent(components, {"route"})},
        {QStringLiteral("streetNumber"), getComponent(components, {"street_number"})},
        {QStringLiteral("countryCode"), getComponent(components, {"country"}, true)},
    };
}

} // namespace halvo
