#pragma once

// Position fixes of a field agent as the real-time tracking channel sends them, and the address
// fields of a place as the Places details service describes it.

#include "domain/orderparties.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <optional>

namespace halvo {

// One address component of a place-details answer.
struct PlaceAddressComponent {
    QString longName;
    QString shortName;
    QStringList types;
};

// The typed details of a place: its formatted address, its address components in the answer's
// order and, when the answer has one, the location of its geometry.
struct PlaceDetails {
    std::optional<QString> formattedAddress;
    QList<PlaceAddressComponent> addressComponents;
    bool hasGeometry = false;
    double latitude = 0;
    double longitude = 0;
};

// The address fields of a place, keys in a fixed order: "areaLocality", "subLocality",
// "formattedAddress", "pinCode", "streetName", "streetNumber", "countryCode".
using PlaceFields = QList<QPair<QString, std::optional<QString>>>;

class LocationHelper {
public:
    // Reads {"coords": {"latitude", "longitude", "accuracy", "altitude", "altitudeAccuracy",
    // "heading", "speed"}, "timestamp"}. Every value present must be a JSON number written with a
    // fraction or an exponent; latitude and longitude are required. Throws JsonReadError on text
    // that is not JSON, a missing "coords" or coordinate, or a value of another kind.
    static LiveLocation parseLocationTrackingMessage(const QString &text);

    // {"result": {"formatted_address", "address_components": [{"long_name", "short_name",
    // "types"}]}}, components in their order.
    static Json convertPlacesDetailsResponseToJson(const PlaceDetails &details);

    // The address fields of a details answer: for each field the first component (in the
    // answer's order) whose types include any of the field's types. Throws JsonReadError when
    // "result" or its "address_components" is missing, a component has no "types" list, or an
    // address or a chosen name is present and not text.
    static PlaceFields parseGooglePlaceDetails(const Json &json);
};

} // namespace halvo
