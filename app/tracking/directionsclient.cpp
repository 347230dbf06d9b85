/*
 * Asks a web service for the way between two points and reduces its JSON to two display texts.
 * route() sends nothing unless isConfigured() holds and both points are valid; otherwise it builds
 * the address with query(), waits for the reply and hands the body to read(). Outcomes are told
 * apart by the answer's kind, so a caller must check that before using the texts.
 */
#include "tracking/directionsclient.h"

#include "backend/http/backendsession.h"
#include "domain/numbertext.h"
#include "tracking/mapsettings.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvo {

DirectionsClient::DirectionsClient()
    : DirectionsClient(maps::apiKey(), maps::setting(QStringLiteral("MAPS_WEB_SERVICE_URL")))
{
}

DirectionsClient::DirectionsClient(QString apiKey, QString baseUrl)
    : m_apiKey(std::move(apiKey))
    , m_manager(BackendSession::plain())
{
    // A refused address leaves m_base empty, so isConfigured() is false and route() answers
    // NotAsked.
    if (const auto base = maps::allowedServiceUrl(baseUrl))
        m_base = *base;
}

DirectionsClient::~DirectionsClient() = default;

bool DirectionsClient::isConfigured() const
{
    return !m_apiKey.isEmpty() && m_base.isValid() && !m_base.isEmpty();
}

double DirectionsClient::normaliseLatitude(double latitude)
{
    return std::clamp(latitude, -90.0, 90.0);
}

double DirectionsClient::normaliseLongitude(double longitude)
{
    if (longitude >= -180 && longitude < 180)
        return longitude;
    // fmod keeps the sign of its first operand, so a negative remainder needs one more turn: 190
    // gives 370, then 10, then -170; -190 gives -10, then 350, then 170. 180 itself becomes -180.
    double wrapped = std::fmod(longitude + 180, 360.0);
    if (wrapped < 0)
        wrapped += 360;
    return wrapped - 180;
}

QString DirectionsClient::pointText(double latitude, double longitude)
{
    return shortestNumberText(normaliseLatitude(latitude)) + u','
        + shortestNumberText(normaliseLongitude(longitude));
}

QUrlQuery DirectionsClient::query(const MapPoint &origin, const MapPoint &destination, const QString &key)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("origin"), pointText(origin.latitude, origin.longitude));
    q.addQueryItem(QStringLiteral("destination"), pointText(destination.latitude, destination.longitude));
    // Every reserved character of the key is encoded, so it cannot add a parameter.
    q.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(key)));
    return q;
}

// The kind starts as Unreadable and changes only when a check is passed, so every early return
// below reports the right failure.
DirectionsAnswer DirectionsClient::read(const QByteArray &body)
{
    DirectionsAnswer answer;
    // With exceptions turned off, broken or empty input yields a discarded value, which is not an
    // object. A request that timed out without a body therefore ends here as Unreadable.
    const nlohmann::json json = nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (!json.is_object())
        return answer;
    const auto status = json.find("status");
    if (status == json.end() || !status->is_string())
        return answer;
    answer.status = QString::fromStdString(status->get<std::string>());
    if (answer.status != u"OK") {
        answer.kind = DirectionsAnswer::ServiceStatus;
        return answer;
    }
    const auto text = [](const nlohmann::json &leg, const char *key) -> std::optional<QString> {
        const auto it = leg.find(key);
        if (it == leg.end() || !it->is_object())
            return std::nullopt;
        const auto t = it->find("text");
        if (t == it->end() || !t->is_string())
            return std::nullopt;
        return QString::fromStdString(t->get<std::string>());
    };
    const auto routes = json.find("routes");
    if (routes == json.end() || !routes->is_array() || routes->empty() || !(*routes)[0].is_object())
        return answer;
    const auto legs = (*routes)[0].find("legs");
    if (legs == (*routes)[0].end() || !legs->is_array() || legs->empty() || !(*legs)[0].is_object())
        return answer;
    const auto distance = text((*legs)[0], "distance");
    const auto duration = text((*legs)[0], "duration");
    // Both texts are needed; one alone leaves the answer Unreadable with its status still "OK".
    if (!distance || !duration)
        return answer;
    answer.kind = DirectionsAnswer::Route;
    answer.distanceText = *distance;
    answer.durationText = *duration;
    return answer;
}

QCoro::Task<DirectionsAnswer> DirectionsClient::route(MapPoint origin, MapPoint destination)
{
    if (!isConfigured() || !origin.valid || !destination.valid)
        co_return DirectionsAnswer{.kind = DirectionsAnswer::NotAsked};
    QUrl url = m_base;
    QString path = url.path();
    // Trailing slashes go first, so a base path of "/" or "/proxy/" does not produce a double
    // slash before "maps".
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/maps/api/directions/json"));
    url.setQuery(query(origin, destination, m_apiKey));
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    std::shared_ptr<QNetworkAccessManager> manager = m_manager; // outlives the client while this runs
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        manager->get(request), [](QNetworkReply *r) {
            r->deleteLater();
        });
    // From here on only locals and the static read() are used, because the client may be destroyed
    // during the wait.
    co_await qCoro(reply.get()).waitForFinished();
    co_return read(reply->readAll());
}

} // namespace halvo
