#pragma once

#include "domain/locationhelper.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QNetworkAccessManager;

namespace halvo {

namespace webservice {
struct Reply;
}

// The first result of a text search.
struct TextSearchAnswer {
    enum Kind {
        Answered, // the service's status; `formattedAddress`/`placeId` of the first result
        Failed, // no answer, or not JSON: `error`
        NotAsked, // no key or no allowed service address
    };
    Kind kind = Failed;
    QString status;
    bool hasResult = false;
    std::optional<QString> formattedAddress;
    QString placeId;
    QString error;
};

struct PlaceDetailsAnswer {
    enum Kind { Answered, Failed, NotAsked };
    Kind kind = Failed;
    QString status;
    PlaceDetails details;
    QString error;
};

// One suggestion of the address search.
struct PlaceSuggestion {
    Q_GADGET
    QML_VALUE_TYPE(placeSuggestion)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(QString placeId MEMBER placeId FINAL)

public:
    QString description;
    QString placeId;
    bool operator==(const PlaceSuggestion &) const = default;
};

struct AutocompleteAnswer {
    enum Kind { Suggestions, Failed, NotAsked };
    Kind kind = Failed;
    QList<PlaceSuggestion> suggestions;
    // What the search field shows for a failed request.
    QString failureText;
};

// The Places web services under "/maps/api/place" of the setting "MAPS_WEB_SERVICE_URL" (https;
// http only to the loopback host) with the key "GOOGLE_MAP_API_KEY": text search, details and
// autocomplete. Without a key or an allowed address nothing is sent. Request addresses carry the
// key and are never printed. Calls never throw.
class PlacesClient {
public:
    // The key and base address from the settings.
    PlacesClient();
    PlacesClient(QString apiKey, QString baseUrl);
    ~PlacesClient();
    PlacesClient(const PlacesClient &) = delete;
    PlacesClient &operator=(const PlacesClient &) = delete;

    bool isConfigured() const;

    // "/textsearch/json" with "query" and "key".
    QCoro::Task<TextSearchAnswer> searchByText(QString query);
    // "/details/json" with "placeid" and "key".
    QCoro::Task<PlaceDetailsAnswer> getDetailsByPlaceId(QString placeId);
    // "/autocomplete/json" with "input", "key", "language" ("en") and "components" ("country:in").
    QCoro::Task<AutocompleteAnswer> autocomplete(QString input);

    static TextSearchAnswer readTextSearch(const QByteArray &body);
    static PlaceDetailsAnswer readDetails(const QByteArray &body);
    // The suggestions of an answer, or the search field's failure text.
    static AutocompleteAnswer readAutocomplete(const webservice::Reply &reply);

private:
    QUrl url(const QString &operation, QList<QPair<QString, QString>> query) const;

    QString m_apiKey;
    QUrl m_base;
    std::shared_ptr<QNetworkAccessManager> m_manager;
};

} // namespace halvo
