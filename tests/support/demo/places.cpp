// Places in the demo world: text search (by a point or by words), details and autocomplete over
// the places of places.json around the demo labs, and an IP location near the first lab. These
// are outside services: no session token, and without a key the Places answers are refusals.

#include "demo/democontext.h"

#include <QUrlQuery>

#include <cmath>
#include <numbers>

namespace halvo::test::demo {

namespace {

// The limit is inclusive: a place exactly this far away still matches.
constexpr double kNearKm = 3.0;

// Tells a point from words: "12.97,77.64" gives a pair, while "Indiranagar, Bengaluru" splits in
// two but fails as numbers, and text without exactly one comma is turned down at once. The range
// of the coordinates is not checked.
std::optional<std::pair<double, double>> pointOf(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool latOk = false;
    bool lngOk = false;
    const double lat = parts[0].trimmed().toDouble(&latOk);
    const double lng = parts[1].trimmed().toDouble(&lngOk);
    if (!latOk || !lngOk)
        return std::nullopt;
    return std::pair{lat, lng};
}

// Treats the surface as flat, shrinking the longitude difference by the cosine of the mean
// latitude, and scales by the Earth's radius of 6371 km. That is close enough over a few
// kilometres: 0.01 degrees of latitude comes to about 1.11 km.
double distanceKm(double lat1, double lng1, double lat2, double lng2)
{
    const double rad = std::numbers::pi / 180;
    const double x = (lng2 - lng1) * rad * std::cos((lat1 + lat2) / 2 * rad);
    const double y = (lat2 - lat1) * rad;
    return std::sqrt(x * x + y * y) * 6371.0;
}

// The form shared by text search and details, with the flat lat and lng nested under
// geometry.location. The place is const, so reading a key it lacks is undefined: every place needs
// all five fields used here.
Json searchResult(const Json &place)
{
    return {{"formatted_address", place["formatted_address"]}, {"place_id", place["place_id"]},
        {"name", place["name"]},
        {"geometry", {{"location", {{"lat", place["lat"]}, {"lng", place["lng"]}}}}}};
}

// An absent key and an empty one count alike; any other value is accepted.
bool hasKey(const RecordedRequest &request)
{
    return !request.query.queryItemValue(QStringLiteral("key")).isEmpty();
}

// Sent with HTTP 200, so a caller has to read the status field to notice the refusal.
Json denied()
{
    return {{"status", "REQUEST_DENIED"}, {"error_message", "The provided API key is invalid."}};
}

} // namespace

// The handlers only read the store, so their answers do not depend on the order of calls. They
// keep ctx by reference, and it must outlive the server's routes.
void addPlacesRoutes(DemoContext &ctx)
{
    const QString base = QStringLiteral("/maps/api/place");
    ctx.server()
        .on("GET", base + "/textsearch/json")
        .replyWith([&ctx](const RecordedRequest &request, FakeRoute &route) {
            if (!hasKey(request)) {
                route.reply(200, denied());
                return;
            }
            // Decoded in full so that a comma sent as %2C is a comma again; otherwise pointOf()
            // would take the point for words.
            const QString query = request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
            const Json &places = ctx.store("places").at("places");
            Json results = Json::array();
            if (const auto point = pointOf(query)) {
                // The nearest place within a few kilometres stands for the point's address.
                const Json *nearest = nullptr;
                // Starting at the limit makes one comparison do both jobs. With places at 2.5, 1.2
                // and 4 km, best goes from 3 to 2.5 to 1.2 and the last is passed over. On a tie
                // the later place wins.
                double best = kNearKm;
                for (const Json &place : places) {
                    const double d = distanceKm(point->first, point->second, place["lat"], place["lng"]);
                    if (d <= best) {
                        best = d;
                        nearest = &place;
                    }
                }
                if (nearest)
                    results.push_back(searchResult(*nearest));
            } else {
                // The whole query must appear as one piece in the address; the name is not
                // searched. Matches keep the order of the store.
                for (const Json &place : places) {
                    if (QString::fromStdString(place["formatted_address"].get<std::string>())
                            .contains(query, Qt::CaseInsensitive))
                        results.push_back(searchResult(place));
                }
            }
            route.reply(200, {{"status", results.empty() ? "ZERO_RESULTS" : "OK"}, {"results", results}});
        });
    ctx.server()
        .on("GET", base + "/details/json")
        .replyWith([&ctx](const RecordedRequest &request, FakeRoute &route) {
            if (!hasKey(request)) {
                route.reply(200, denied());
                return;
            }
            const std::string id = request.query.queryItemValue(QStringLiteral("placeid")).toStdString();
            for (const Json &place : ctx.store("places").at("places")) {
                if (place["place_id"] == id) {
                    Json result = searchResult(place);
                    // Details are a search result plus the address parts, which the text search
                    // leaves out.
                    result["address_components"] = place["address_components"];
                    route.reply(200, {{"status", "OK"}, {"result", result}});
                    return;
                }
            }
            route.reply(200, {{"status", "NOT_FOUND"}});
        });
    ctx.server()
        .on("GET", base + "/autocomplete/json")
        .replyWith([&ctx](const RecordedRequest &request, FakeRoute &route) {
            if (!hasKey(request)) {
                route.reply(200, denied());
                return;
            }
            const QString input
                = request.query.queryItemValue(QStringLiteral("input"), QUrl::FullyDecoded).trimmed();
            Json predictions = Json::array();
            for (const Json &place : ctx.store("places").at("places")) {
                const QString address = QString::fromStdString(place["formatted_address"].get<std::string>());
                // The empty test is needed because every address contains the empty string:
                // without it, a blank input would suggest every place.
                if (!input.isEmpty() && address.contains(input, Qt::CaseInsensitive))
                    predictions.push_back(
                        {{"description", place["formatted_address"]}, {"place_id", place["place_id"]}});
            }
            route.reply(
                200, {{"status", predictions.empty() ? "ZERO_RESULTS" : "OK"}, {"predictions", predictions}});
        });
    ctx.server()
        .on("GET", QStringLiteral("/ip-location/"))
        .replyWith([&ctx](const RecordedRequest &, FakeRoute &route) {
            // Only the coordinates come from the store; the city and country are fixed, so moving
            // the point elsewhere means changing them here too.
            const Json &at = ctx.store("places").at("ipLocation");
            route.reply(200,
                {{"success", true}, {"latitude", at["latitude"]}, {"longitude", at["longitude"]},
                    {"city", "Bengaluru"}, {"country_code", "IN"}});
        });
}

} // namespace halvo::test::demo
