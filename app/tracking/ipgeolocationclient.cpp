/*
 * Asks a web service for a rough position and sorts the outcome into kinds. locate() handles a
 * missing address, no answer and server errors itself, and passes the rest to read(), which
 * accepts a point only when the status, the success flag and both coordinates hold.
 */
#include "tracking/ipgeolocationclient.h"

#include "backend/http/backendsession.h"
#include "tracking/mapsettings.h"
#include "tracking/webservicereply.h"

#include <QNetworkAccessManager>

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvo {

namespace {

// The text form of a value: a text as it is, a number as JSON writes it.
std::optional<double> coordinate(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    const QString text = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                         : QString::fromStdString(it->dump());
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

IpGeolocationClient::IpGeolocationClient()
    : IpGeolocationClient(maps::setting(QStringLiteral("IP_GEOLOCATION_URL")))
{
}

IpGeolocationClient::IpGeolocationClient(QString baseUrl)
{
    if (const auto base = maps::allowedServiceUrl(baseUrl))
        m_base = *base;
}

IpLocationAnswer IpGeolocationClient::read(int status, const QByteArray &body)
{
    // Status and body are filled in first, so the early returns hand them on as OtherAnswer.
    IpLocationAnswer answer{.kind = IpLocationAnswer::OtherAnswer, .status = status, .body = body};
    const nlohmann::json j = nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (status != 200 || !j.is_object())
        return answer;
    const auto success = j.find("success");
    // Only the JSON boolean true counts; 1 or "true" is treated as OtherAnswer.
    if (success == j.end() || !success->is_boolean() || !success->get<bool>())
        return answer;
    const auto latitude = coordinate(j, "latitude");
    const auto longitude = coordinate(j, "longitude");
    if (!latitude || !longitude) {
        answer.kind = IpLocationAnswer::UnreadableCoordinates;
        return answer;
    }
    answer.kind = IpLocationAnswer::Point;
    answer.latitude = *latitude;
    answer.longitude = *longitude;
    return answer;
}

QCoro::Task<IpLocationAnswer> IpGeolocationClient::locate()
{
    if (!isConfigured())
        co_return IpLocationAnswer{.kind = IpLocationAnswer::NotAsked};
    auto manager = BackendSession::plain();
    auto request = webservice::get(manager, webservice::withPath(m_base, QStringLiteral("/")));
    const webservice::Reply reply = co_await std::move(request);
    // Status 0 stands for no answer. A 404 goes on to read() and comes back as OtherAnswer with
    // its body, while a 502 becomes Failed with "HTTP 502".
    if (reply.status == 0 || reply.status >= 500) {
        IpLocationAnswer failed{.kind = IpLocationAnswer::Failed, .status = reply.status};
        failed.error = reply.status == 0
            ? QStringLiteral("no answer (network error %1)").arg(int(reply.error))
            : QStringLiteral("HTTP %1").arg(reply.status);
        co_return failed;
    }
    co_return read(reply.status, reply.body);
}

} // namespace halvo
