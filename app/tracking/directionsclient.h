#pragma once

#include "tracking/mappoint.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

class QNetworkAccessManager;

namespace halvo {

// The way between two points as the Directions web service words it.
struct DirectionsAnswer {
    enum Kind {
        Route, // "OK" with the first leg's distance and duration texts
        ServiceStatus, // another status of the service, in `status`
        Unreadable, // no answer, not JSON, or no route, leg or texts
        NotAsked, // no key or no allowed service address: nothing was sent
    };
    Kind kind = Unreadable;
    QString status;
    QString distanceText;
    QString durationText;
};

// A client of the Directions web service ("/maps/api/directions/json") on its own network access
// manager, beside the backend's: the base address is the setting "MAPS_WEB_SERVICE_URL" (https;
// http only to the loopback host) and the key "GOOGLE_MAP_API_KEY". Request addresses carry the
// key and are never printed.
class DirectionsClient {
public:
    // The key and base address from the settings.
    DirectionsClient();
    DirectionsClient(QString apiKey, QString baseUrl);
    ~DirectionsClient();
    DirectionsClient(const DirectionsClient &) = delete;
    DirectionsClient &operator=(const DirectionsClient &) = delete;

    bool isConfigured() const;

    // A latitude bounded to [-90, 90]; a longitude wrapped into [-180, 180).
    static double normaliseLatitude(double latitude);
    static double normaliseLongitude(double longitude);
    // "lat,lng" of the normalised point, each number in its shortest round-trip form.
    static QString pointText(double latitude, double longitude);
    static QUrlQuery query(const MapPoint &origin, const MapPoint &destination, const QString &key);

    // One GET; the body is read whatever the status. Never throws.
    QCoro::Task<DirectionsAnswer> route(MapPoint origin, MapPoint destination);

    // Reads a body of the service.
    static DirectionsAnswer read(const QByteArray &body);

    static constexpr int kTimeoutMs = 10000;

private:
    QString m_apiKey;
    QUrl m_base;
    std::shared_ptr<QNetworkAccessManager> m_manager;
};

} // namespace halvo
