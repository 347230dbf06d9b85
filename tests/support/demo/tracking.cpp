// Field tracking in the demo world: the last known position of each agent (tracking.json, as the
// real-time channel moves it), the orders' customer locations, a preview stand-in for the map
// script and a Directions answer worked out from the two points.

#include "demo/democontext.h"
#include "demo/orderbook.h"

#include <QUrlQuery>

#include <cmath>
#include <numbers>

namespace halvo::test::demo {

namespace {

// Reads "lat,lng" in degrees: "12.5,77.25" gives {12.5, 77.25}. An empty text splits into one part
// and so gives nothing, as do a third part and a part that is not a number.
std::optional<std::pair<double, double>> point(const QString &text)
{
    const QStringList parts = text.split(u',');
    bool latOk = false;
    bool lngOk = false;
    if (parts.size() != 2)
        return std::nullopt;
    const double lat = parts[0].toDouble(&latOk);
    const double lng = parts[1].toDouble(&lngOk);
    if (!latOk || !lngOk)
        return std::nullopt;
    return std::pair{lat, lng};
}

// Great-circle distance by the haversine formula; both points are latitude first, in degrees. Two
// points one degree of latitude apart on the same meridian come out at about 111.2 km.
double kilometres(std::pair<double, double> a, std::pair<double, double> b)
{
    const double rad = std::numbers::pi / 180;
    const double dLat = (b.first - a.first) * rad;
    const double dLng = (b.second - a.second) * rad;
    const double h = std::pow(std::sin(dLat / 2), 2)
        + std::cos(a.first * rad) * std::cos(b.first * rad) * std::pow(std::sin(dLng / 2), 2);
    // 6371 is the Earth's mean radius in kilometres. Rounding can push the root just above 1 for
    // opposite points, where asin would give NaN, hence the cap.
    return 2 * 6371.0 * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace

void addTrackingRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("location", "getLocation") + QStringLiteral("/{userId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            // Looked up at each request, so a position changed in the store shows in the next
            // answer.
            const Json &agents = ctx.store("tracking").at("agents");
            const std::string id = request.param("userId").toStdString();
            if (!agents.contains(id)) {
                route.reply(404, refusal("No location for this user"));
                return;
            }
            route.reply(200, envelope(agents.at(id)));
        });
    ctx.guarded("GET", ctx.endpoint("labOrder", "getCustomerLocation") + QStringLiteral("/{orderId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            // An unknown order and an order without a location get the same 404.
            const Json *order = ctx.orders().find(request.param("orderId").toStdString());
            if (!order || !order->value("customerLocation", Json()).is_object()) {
                route.reply(404, refusal(ctx.orders().message("notFound")));
                return;
            }
            route.reply(200, envelope(order->at("customerLocation")));
        });

    // The map script and the Directions service are outside services: no session token.
    ctx.server()
        .on("GET", QStringLiteral("/maps/api/js"))
        .replyRaw(200, readFixture("demo/maps_api.js"), "application/javascript");
    // Unlike the positions above, these two are copied into the handler when the route is added: a
    // later change in the store does not reach it.
    const Json &settings = ctx.store("tracking");
    const double speed = settings.value("averageSpeedKmh", 18.0);
    const double roadFactor = settings.value("roadFactor", 1.3);
    ctx.server()
        .on("GET", QStringLiteral("/maps/api/directions/json"))
        .replyWith([speed, roadFactor](const RecordedRequest &request, FakeRoute &route) {
            // Refusals go out as HTTP 200 with the reason in "status", so a client has to read the
            // body.
            if (request.query.queryItemValue(QStringLiteral("key")).isEmpty()) {
                route.reply(200, {{"status", "REQUEST_DENIED"}, {"routes", Json::array()}});
                return;
            }
            const auto from = point(request.query.queryItemValue(QStringLiteral("origin")));
            const auto to = point(request.query.queryItemValue(QStringLiteral("destination")));
            if (!from || !to) {
                route.reply(200, {{"status", "INVALID_REQUEST"}, {"routes", Json::array()}});
                return;
            }
            // With the default settings, 4 km in a straight line become 5.2 km by road and 17.3
            // minutes: "5.2 km" with 5200 metres, "17 mins" with 1020 seconds.
            const double km = kilometres(*from, *to) * roadFactor;
            // Never below one minute, even when both points are the same.
            const int minutes = std::max(1, static_cast<int>(std::lround(km / speed * 60)));
            char distance[32];
            std::snprintf(distance, sizeof distance, km < 1 ? "%.0f m" : "%.1f km", km < 1 ? km * 1000 : km);
            const std::string duration = std::to_string(minutes) + (minutes == 1 ? " min" : " mins");
            // The seconds come from the rounded minutes, so the text and the value agree.
            const Json leg = {{"distance", {{"text", distance}, {"value", std::lround(km * 1000)}}},
                {"duration", {{"text", duration}, {"value", minutes * 60}}}};
            route.reply(200, {{"status", "OK"}, {"routes", Json::array({{{"legs", Json::array({leg})}}})}});
        });
}

} // namespace halvo::test::demo
