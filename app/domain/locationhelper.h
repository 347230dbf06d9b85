#pragma once

// Position fixes of a field agent as the real-time tracking channel sends them.

#include "domain/orderparties.h"

namespace halvo {

class LocationHelper {
public:
    // Reads {"coords": {"latitude", "longitude", "accuracy", "altitude", "altitudeAccuracy",
    // "heading", "speed"}, "timestamp"}. Every value present must be a JSON number written with a
    // fraction or an exponent; latitude and longitude are required. Throws JsonReadError on text
    // that is not JSON, a missing "coords" or coordinate, or a value of another kind.
    static LiveLocation parseLocationTrackingMessage(const QString &text);
};

} // namespace halvo
