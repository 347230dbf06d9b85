/*
 * Asks the Places web service for text searches, place details and autocomplete suggestions, and
 * turns its JSON into answer structs. Each request first checks the configuration, then builds its
 * address, awaits the reply and hands it to a reader. Search and details judge the body alone and
 * look at the transport only to describe a failure, while autocomplete weighs the transport error
 * first. Malformed JSON does not throw here: it becomes a discarded value that the field helpers
 * treat as having no fields.
 */
#include "tracking/placesclient.h"

#include "backend/http/backendsession.h"
#include "tracking/mapsettings.h"
#include "tracking/webservicereply.h"

#include <QNetworkAccessManager>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

using json = nlohmann::json;

json parse(const QByteArray &body)
{
    return json::parse(body.constBegin(), body.constEnd(), nullptr, false);
}

// A missing key, a value of another type and a parent that is not an object all give none, so
// callers can pass a discarded parse result directly.
std::optional<QString> text(const json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<double> number(const json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

// Status 0 together with an error means that no HTTP answer came, so the network error code is
// reported; otherwise the HTTP status says more.
QString failureOf(const webservice::Reply &reply)
{
    if (reply.error != QNetworkReply::NoError && reply.status == 0)
        return QStringLiteral("Network error %1").arg(int(reply.error));
    return QStringLiteral("Unreadable answer (HTTP %1)").arg(reply.status);
}

} // namespace

// The settings are read once, at construction, so an existing client does not pick up a later
// change.
PlacesClient::PlacesClient()
    : PlacesClient(maps::apiKey(), maps::setting(QStringLiteral("MAPS_WEB_SERVICE_URL")))
{
}

PlacesClient::PlacesClient(QString apiKey, QString baseUrl)
    : m_apiKey(std::move(apiKey))
    , m_manager(BackendSession::plain())
{
    // A refused address leaves the base empty. That makes isConfigured() false, and the requests
    // then answer NotAsked without touching the network.
    if (const auto base = maps::allowedServiceUrl(baseUrl))
        m_base = *base;
}

PlacesClient::~PlacesClient() = default;

bool PlacesClient::isConfigured() const
{
    return !m_apiKey.isEmpty() && m_base.isValid() && !m_base.isEmpty();
}

// The query list is the function's own copy, so appending the key does not affect the caller. A
// value such as "a&b=c" is sent as "a%26b%3Dc" and stays one parameter.
QUrl PlacesClient::url(const QString &operation, QList<QPair<QString, QString>> query) const
{
    QUrl u = webservice::withPath(
        m_base, QStringLiteral("/maps/api/place/") + operation + QStringLiteral("/json"));
    query.append({QStringLiteral("key"), m_apiKey});
    QUrlQuery q;
    // Every reserved character of a value is encoded, so no value can add a parameter.
    for (const auto &[name, value] : query)
        q.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    u.setQuery(q);
    return u;
}

TextSearchAnswer PlacesClient::readTextSearch(const QByteArray &body)
{
    TextSearchAnswer answer;
    const json j = parse(body);
    const std::optional<QString> status = text(j, "status");
    // A readable status is what makes an answer count as one, even if that status reports a
    // problem. It also proves that the body is an object, which the lookup below relies on.
    if (!status) {
        answer.error = QStringLiteral("The text search answer is not readable");
        return answer;
    }
    answer.kind = TextSearchAnswer::Answered;
    answer.status = *status;
    const auto results = j.find("results");
    // The emptiness test must come before the index, since reading [0] of an empty constant array
    // is undefined. Only the first result is used.
    if (results != j.end() && results->is_array() && !results->empty() && (*results)[0].is_object()) {
        answer.hasResult = true;
        answer.formattedAddress = text((*results)[0], "formatted_address");
        answer.placeId = text((*results)[0], "place_id").value_or(QString());
    }
    return answer;
}

PlaceDetailsAnswer PlacesClient::readDetails(const QByteArray &body)
{
    PlaceDetailsAnswer answer;
    const json j = parse(body);
    const std::optional<QString> status = text(j, "status");
    if (!status) {
        answer.error = QStringLiteral("The details answer is not readable");
        return answer;
    }
    answer.kind = PlaceDetailsAnswer::Answered;
    answer.status = *status;
    const auto result = j.find("result");
    // A status without a result is still an answer; its details simply stay empty.
    if (result == j.end() || !result->is_object())
        return answer;
    PlaceDetails &d = answer.details;
    d.formattedAddress = text(*result, "formatted_address");
    const auto components = result->find("address_components");
    if (components != result->end() && components->is_array()) {
        for (const json &c : *components) {
            if (!c.is_object())
                continue;
            // A component lacking a name is kept with an empty text, whereas entries that are not
            // objects are skipped.
            PlaceAddressComponent component{
                text(c, "long_name").value_or(QString()), text(c, "short_name").value_or(QString()), {}};
            const auto types = c.find("types");
            if (types != c.end() && types->is_array()) {
                for (const json &t : *types) {
                    if (t.is_string())
                        component.types << QString::fromStdString(t.get<std::string>());
                }
            }
            d.addressComponents << component;
        }
    }
    const auto geometry = result->find("geometry");
    if (geometry != result->end() && geometry->is_object()) {
        const auto location = geometry->find("location");
        if (location != geometry->end()) {
            const auto lat = number(*location, "lat");
            const auto lng = number(*location, "lng");
            // Both coordinates must be present and finite before any is stored, so hasGeometry
            // never goes with half a point.
            if (lat && lng && std::isfinite(*lat) && std::isfinite(*lng)) {
                d.hasGeometry = true;
                d.latitude = *lat;
                d.longitude = *lng;
            }
        }
    }
    return answer;
}

// The order of the checks decides which text is shown: transport errors first, then an error
// message in the body, then the HTTP status, and last the shape of the answer.
AutocompleteAnswer PlacesClient::readAutocomplete(const webservice::Reply &reply)
{
    AutocompleteAnswer answer;
    switch (reply.error) {
    case QNetworkReply::TimeoutError:
        // A GET sends no body, so a time-out is one of connecting or of receiving.
        answer.failureText = reply.headersSeen
            ? QStringLiteral("Receive timeout in connection with API server")
            : QStringLiteral("Connection timeout with API server");
        return answer;
    case QNetworkReply::OperationCanceledError:
        answer.failureText = QStringLiteral("Request to API server was cancelled");
        return answer;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        answer.failureText = QStringLiteral("Something went wrong");
        return answer;
    // Other errors go on to the body. Qt also reports HTTP failures such as 404 as errors, and
    // their bodies may carry a message worth showing.
    default:
        break;
    }
    const json j = parse(reply.body);
    // This applies whatever the HTTP status, so a 200 answer with an "error_message" is a failure
    // too. The service's own wording is not passed on.
    if (text(j, "error_message")) {
        answer.failureText = QStringLiteral("The Provided API key is invalid");
        return answer;
    }
    // The body's message wins over the reason phrase, and the fixed texts come last: with neither
    // present, 500 gives "Internal server error" and 503 gives "Something went wrong".
    if (reply.status >= 400) {
        if (const auto message = text(j, "message"))
            answer.failureText = *message;
        else if (!reply.reason.isEmpty())
            answer.failureText = reply.reason;
        else if (reply.status == 500)
            answer.failureText = QStringLiteral("Internal server error");
        else
            answer.failureText = QStringLiteral("Something went wrong");
        return answer;
    }
    const auto predictions = j.is_object() ? j.find("predictions") : j.end();
    // The object test precedes any use of the iterator. Status 0, meaning no HTTP answer, also
    // ends here when none of the errors above matched.
    if (reply.status == 0 || !j.is_object() || predictions == j.end() || !predictions->is_array()) {
        answer.failureText = QStringLiteral("Please check the internet connection");
        return answer;
    }
    // An empty predictions list is a success with no suggestions, not a failure.
    answer.kind = AutocompleteAnswer::Suggestions;
    for (const json &p : *predictions) {
        if (!p.is_object())
            continue;
        answer.suggestions << PlaceSuggestion{
            text(p, "description").value_or(QString()), text(p, "place_id").value_or(QString())};
    }
    return answer;
}

QCoro::Task<TextSearchAnswer> PlacesClient::searchByText(QString query)
{
    if (!isConfigured())
        co_return TextSearchAnswer{.kind = TextSearchAnswer::NotAsked};
    auto request
        = webservice::get(m_manager, url(QStringLiteral("textsearch"), {{QStringLiteral("query"), query}}));
    const webservice::Reply reply = co_await std::move(request);
    // The body is read whatever the HTTP status, so an error page with a readable "status" still
    // counts as answered. Only when reading fails is the reader's general text replaced by one
    // naming the network error or HTTP status.
    TextSearchAnswer answer = readTextSearch(reply.body);
    if (answer.kind == TextSearchAnswer::Failed)
        answer.error = failureOf(reply);
    co_return answer;
}

QCoro::Task<PlaceDetailsAnswer> PlacesClient::getDetailsByPlaceId(QString placeId)
{
    if (!isConfigured())
        co_return PlaceDetailsAnswer{.kind = PlaceDetailsAnswer::NotAsked};
    auto request
        = webservice::get(m_manager, url(QStringLiteral("details"), {{QStringLiteral("placeid"), placeId}}));
    const webservice::Reply reply = co_await std::move(request);
    // Failures are handled as in searchByText: the reply's own error or status replaces the
    // reader's text.
    PlaceDetailsAnswer answer = readDetails(reply.body);
    if (answer.kind == PlaceDetailsAnswer::Failed)
        answer.error = failureOf(reply);
    co_return answer;
}

QCoro::Task<AutocompleteAnswer> PlacesClient::autocomplete(QString input)
{
    if (!isConfigured())
        co_return AutocompleteAnswer{.kind = AutocompleteAnswer::NotAsked};
    auto request = webservice::get(m_manager,
        url(QStringLiteral("autocomplete"),
            {{QStringLiteral("input"), input}, {QStringLiteral("language"), QStringLiteral("en")},
                {QStringLiteral("components"), QStringLiteral("country:in")}}));
    const webservice::Reply reply = co_await std::move(request);
    // The whole reply is passed on, not just its body, because the failure texts depend on the
    // transport error, on whether headers arrived and on the HTTP status.
    co_return readAutocomplete(reply);
}

} // namespace halvo
