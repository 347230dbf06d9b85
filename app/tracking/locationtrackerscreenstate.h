#pragma once

#include "backend/realtime/websocketservice.h"
#include "domain/orderparties.h"
#include "shell/common/viewstate.h"
#include "tracking/mappoint.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace halvo {

class DirectionsClient;

// The live tracker of a field agent ("/track/:userId/:entity/:entityId"). It shows the agent's
// last known position at once, follows the positions of the real-time topic "/topic/TRACK_" +
// userId, and for a lab order shows the customer's location as the destination with the
// travel time and distance of the Directions service.
//
// Positions are applied one at a time: one arriving while another is applied waits, and a newer
// one replaces it. The route is asked for again after each applied position with none waiting.
// The fetched position applies only while no position is shown, so it never replaces a newer
// live one; only the latest route request's answer is applied.
class LocationTrackerScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY routeChanged FINAL)
    Q_PROPERTY(QString entity READ entity WRITE setEntity NOTIFY routeChanged FINAL)
    Q_PROPERTY(QString entityId READ entityId WRITE setEntityId NOTIFY routeChanged FINAL)

    Q_PROPERTY(bool hasLocation READ hasLocation NOTIFY locationChanged FINAL)
    Q_PROPERTY(halvo::MapPoint mapLocation READ mapLocation NOTIFY locationChanged FINAL)
    Q_PROPERTY(halvo::MapPoint mapDestination READ mapDestination NOTIFY locationChanged FINAL)
    Q_PROPERTY(QString currentText READ currentText NOTIFY locationChanged FINAL)
    Q_PROPERTY(bool hasDestination READ hasDestination NOTIFY locationChanged FINAL)
    Q_PROPERTY(QString destinationText READ destinationText NOTIFY locationChanged FINAL)

    Q_PROPERTY(bool showInfoCard READ showInfoCard NOTIFY routeInfoChanged FINAL)
    Q_PROPERTY(QString durationText READ durationLine NOTIFY routeInfoChanged FINAL)
    Q_PROPERTY(bool hasDistance READ hasDistance NOTIFY routeInfoChanged FINAL)
    Q_PROPERTY(QString distanceText READ distanceLine NOTIFY routeInfoChanged FINAL)

    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY fullScreenChanged FINAL)
    Q_PROPERTY(QString fullScreenTooltip READ fullScreenTooltip NOTIFY fullScreenChanged FINAL)

    Q_PROPERTY(QString apiKey READ apiKey CONSTANT FINAL)
    Q_PROPERTY(QString mapId READ mapId CONSTANT FINAL)
    Q_PROPERTY(bool isTracking READ isTracking NOTIFY trackingChanged FINAL)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT FINAL)
    // White in the light theme, the surface colour in the dark one.
    Q_PROPERTY(QColor journeyCardColor READ journeyCardColor NOTIFY themeChanged FINAL)

public:
    explicit LocationTrackerScreenState(QObject *parent = nullptr);
    ~LocationTrackerScreenState() override;

    QString userId() const { return m_userId; }
    void setUserId(const QString &id);
    QString entity() const { return m_entity; }
    void setEntity(const QString &entity);
    QString entityId() const { return m_entityId; }
    void setEntityId(const QString &id);

    const std::optional<LiveLocation> &currentLocation() const { return _currentLocation(); }
    bool isAnimating() const { return _isAnimating(); }
    const std::optional<LiveLocation> &pendingLocation() const { return _pendingLocation(); }

    bool hasLocation() const { return m_currentLocation.has_value(); }
    MapPoint mapLocation() const { return MapPoint::of(m_currentLocation); }
    MapPoint mapDestination() const { return MapPoint::of(m_destination); }
    QString currentText() const;
    bool hasDestination() const { return m_destination.has_value(); }
    QString destinationText() const;
    bool showInfoCard() const { return m_distanceText || m_durationText; }
    QString durationLine() const;
    bool hasDistance() const { return m_distanceText.has_value(); }
    QString distanceLine() const;
    bool isFullScreen() const { return m_isFullScreen; }
    QString fullScreenTooltip() const;
    QString apiKey() const { return m_apiKey; }
    QString mapId() const { return m_mapId; }
    // Whether the agent's topic is subscribed.
    bool isTracking() const { return m_tracking; }
    static int fadeDuration() { return 500; }
    static QColor journeyCardColor();

    // The topic of the agent; empty when the user id could name another topic ("/", "*", "#")
    // or is empty.
    static QString topicFor(const QString &userId);

    // Starts the fetches and the tracking, once; the route's fields are set by then.
    Q_INVOKABLE void start();
    Q_INVOKABLE void toggleFullScreen();
    // Ends the subscription; also when the state goes away.
    Q_INVOKABLE void stop();

    void handleTrackingData(const LiveLocation &position);

signals:
    void routeChanged();
    void locationChanged();
    void routeInfoChanged();
    void fullScreenChanged();
    void trackingChanged();
    void themeChanged();

private:
    static QCoro::Task<> _fetchCurrentLocation(QPointer<LocationTrackerScreenState> self, QString userId);
    static QCoro::Task<> _fetchDestinationLocation(
        QPointer<LocationTrackerScreenState> self, QString orderId);
    static QCoro::Task<> connectAndTrack(QPointer<LocationTrackerScreenState> self);
    static QCoro::Task<> _fetchRoute(QPointer<LocationTrackerScreenState> self);
    void _initializeTracking();
    void _animateMarkerTo(const std::optional<LiveLocation> &from, const LiveLocation &to);
    void moveCompleted(const LiveLocation &position);
    void _maybeFetchRoute();

    QString m_userId;
    QString m_entity;
    QString m_entityId;
    std::optional<LiveLocation> m_currentLocation;
    std::optional<Location> m_destination;
    std::optional<QString> m_distanceText;
    std::optional<QString> m_durationText;
    bool m_isAnimating = false;
    std::optional<LiveLocation> m_pendingLocation;
    bool m_isFullScreen = false;
    QString m_apiKey;
    QString m_mapId;
    QString m_topic;
    WebSocketService::Subscription m_subscription; // this page's own hold on the agent's topic
    bool m_started = false;
    bool m_tracking = false;
    quint64 m_routeGeneration = 0;
    std::unique_ptr<DirectionsClient> m_directions;

    const std::optional<LiveLocation> &_currentLocation() const { return m_currentLocation; }
    const std::optional<Location> &_destination() const { return m_destination; }
    const std::optional<QString> &_distanceText() const { return m_distanceText; }
    const std::optional<QString> &_durationText() const { return m_durationText; }
    void _handleTrackingData(const LiveLocation &position);
    bool _isAnimating() const { return m_isAnimating; }
    const std::optional<LiveLocation> &_pendingLocation() const { return m_pendingLocation; }
    void _toggleFullScreen();
};

} // namespace halvo
