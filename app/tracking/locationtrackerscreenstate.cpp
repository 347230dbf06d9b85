/*
 * Follows one user's position live and shows the route to a destination. start() loads the stored
 * position and, for a lab order, the destination, and subscribes to the user's topic once the
 * socket is connected. Live positions pass through a one-at-a-time move before they become
 * current, and a route is requested when both points are known. The coroutines hold the object
 * through a QPointer and must test it after each wait, as the screen may close meanwhile.
 */
#include "tracking/locationtrackerscreenstate.h"

#include "backend/api/laborderapi.h"
#include "backend/api/locationapi.h"
#include "backend/realtime/websocketservice.h"
#include "shell/theme/themecontroller.h"
#include "tracking/directionsclient.h"
#include "tracking/mapsettings.h"

#include <QDebug>
#include <QTimer>

#include <utility>

namespace halvo {

namespace {

QString coordinates(double latitude, double longitude)
{
    return QString::number(latitude, 'f', 6) + QStringLiteral(", ") + QString::number(longitude, 'f', 6);
}

} // namespace

LocationTrackerScreenState::LocationTrackerScreenState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_apiKey(maps::apiKey())
    , m_mapId(maps::setting(QStringLiteral("TRACKER_MAP_ID")))
    , m_directions(std::make_unique<DirectionsClient>())
{
    connect(ThemeController::instance(), &ThemeController::changed, this,
        &LocationTrackerScreenState::themeChanged);
}

LocationTrackerScreenState::~LocationTrackerScreenState()
{
    stop();
}

void LocationTrackerScreenState::setUserId(const QString &id)
{
    if (id == m_userId)
        return;
    m_userId = id;
    emit routeChanged();
}

void LocationTrackerScreenState::setEntity(const QString &entity)
{
    if (entity == m_entity)
        return;
    m_entity = entity;
    emit routeChanged();
}

void LocationTrackerScreenState::setEntityId(const QString &id)
{
    if (id == m_entityId)
        return;
    m_entityId = id;
    emit routeChanged();
}

QString LocationTrackerScreenState::currentText() const
{
    if (!m_currentLocation)
        return {};
    return QStringLiteral("Current: ")
        + coordinates((*m_currentLocation)->latitude, (*m_currentLocation)->longitude);
}

QString LocationTrackerScreenState::destinationText() const
{
    if (!m_destination)
        return {};
    return QStringLiteral("Destination: ")
        + coordinates((*m_destination)->latitude, (*m_destination)->longitude);
}

QString LocationTrackerScreenState::durationLine() const
{
    // The placeholder stays until the first route arrives; later failures keep the last texts.
    return m_durationText.value_or(QStringLiteral("Calculating..."));
}

QString LocationTrackerScreenState::distanceLine() const
{
    return m_distanceText ? QStringLiteral("Distance: ") + *m_distanceText : QString();
}

QString LocationTrackerScreenState::fullScreenTooltip() const
{
    return m_isFullScreen ? QStringLiteral("Exit Full Screen") : QStringLiteral("Full Screen");
}

QColor LocationTrackerScreenState::journeyCardColor()
{
    const ThemeController *theme = ThemeController::instance();
    return theme->current().isDark() ? theme->colors().surface : QColor(Qt::white);
}

// Builds the topic, so "42" gives "/topic/TRACK_42". An id that is empty or holds a separator or
// wildcard character gives an empty text, which _initializeTracking() takes as a refusal;
// otherwise such an id could name something other than one user's topic.
QString LocationTrackerScreenState::topicFor(const QString &userId)
{
    if (userId.isEmpty() || userId.contains(u'/') || userId.contains(u'*') || userId.contains(u'#'))
        return {};
    return QStringLiteral("/topic/TRACK_") + userId;
}

// Works once per object: stop() does not clear m_started, so a start() after it does nothing.
void LocationTrackerScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    _fetchCurrentLocation(QPointer(this), m_userId);
    // For other entities no destination is loaded here, and without one _fetchRoute() returns
    // before asking.
    if (m_entity == u"LAB_ORDER")
        _fetchDestinationLocation(QPointer(this), m_entityId);
    if (WebSocketService::instance().isConnected())
        _initializeTracking();
    else
        connectAndTrack(QPointer(this));
}

void LocationTrackerScreenState::stop()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    // The exchange empties m_subscription before unsubscribe() runs, so the member never holds a
    // handle that has been given up.
    WebSocketService::instance().unsubscribe(std::exchange(m_subscription, {}));
    emit trackingChanged();
}

void LocationTrackerScreenState::_toggleFullScreen()
{
    m_isFullScreen = !m_isFullScreen;
    emit fullScreenChanged();
}

void LocationTrackerScreenState::toggleFullScreen()
{
    _toggleFullScreen();
}

QCoro::Task<> LocationTrackerScreenState::_fetchCurrentLocation(
    QPointer<LocationTrackerScreenState> self, QString userId)
{
    // Stays empty when the call throws, reports no success or carries no data; in each case the
    // screen keeps what it has.
    std::optional<LiveLocation> fetched;
    try {
        LocationApi api;
        auto call = api.getLocation(userId);
        ApiResponse<LiveLocation> response = co_await std::move(call);
        if (response.success && response.data)
            fetched = *response.data;
    } catch (const std::exception &error) {
        qDebug().noquote() << "Error fetching location: " + QString::fromUtf8(error.what());
    }
    // A live position already shown is newer than the stored one.
    if (!self || !fetched || self->m_currentLocation)
        co_return;
    self->m_currentLocation = fetched;
    emit self->locationChanged();
    // Both fetches end with this call because they may finish in either order: the first finds the
    // other point missing and returns, the second asks for the route.
    _fetchRoute(self);
}

QCoro::Task<> LocationTrackerScreenState::_fetchDestinationLocation(
    QPointer<LocationTrackerScreenState> self, QString orderId)
{
    std::optional<Location> fetched;
    try {
        LabOrderApi api;
        auto call = api.getCustomerLocation(orderId);
        ApiResponse<Location> response = co_await std::move(call);
        if (response.success && response.data)
            fetched = *response.data;
    } catch (const std::exception &error) {
        qDebug().noquote() << "Error fetching destination: " + QString::fromUtf8(error.what());
    }
    if (!self || !fetched)
        co_return;
    self->m_destination = fetched;
    emit self->locationChanged();
    _fetchRoute(self);
}

QCoro::Task<> LocationTrackerScreenState::connectAndTrack(QPointer<LocationTrackerScreenState> self)
{
    try {
        auto connecting = WebSocketService::instance().connect();
        co_await std::move(connecting);
    } catch (const std::exception &error) {
        // A failed connection is only logged and not tried again here; the stored position and the
        // route still work without it.
        qDebug().noquote() << "Live tracking is not available: " + QString::fromUtf8(error.what());
        co_return;
    }
    if (self)
        self->_initializeTracking();
}

void LocationTrackerScreenState::_initializeTracking()
{
    // Keeps a second call from subscribing twice and losing the first handle.
    if (m_tracking)
        return;
    m_topic = topicFor(m_userId);
    if (m_topic.isEmpty()) {
        qDebug() << "Not tracking: the agent's user id is not a plain identifier";
        return;
    }
    WebSocketService &service = WebSocketService::instance();
    // Returns with m_tracking still false, so a later call can try again.
    if (!service.hasClient())
        return;
    QPointer<LocationTrackerScreenState> self(this);
    // The callback may outlive this object, so it holds the QPointer instead of a bare this.
    m_subscription = service.subscribeToTopic(m_topic, false, [self](const LiveLocation &position) {
        if (self)
            self->handleTrackingData(position);
    });
    m_tracking = bool(m_subscription);
    if (m_tracking)
        emit trackingChanged();
}

// Only the newest waiting position is kept. If A, B and C arrive before A's move completes, C
// replaces B; A is shown, then C, and B is skipped.
void LocationTrackerScreenState::_handleTrackingData(const LiveLocation &position)
{
    if (m_isAnimating) {
        m_pendingLocation = position;
        return;
    }
    m_isAnimating = true;
    // With no position shown yet, the move starts at its own target.
    _animateMarkerTo(m_currentLocation ? m_currentLocation : std::optional(position), position);
}

void LocationTrackerScreenState::handleTrackingData(const LiveLocation &position)
{
    _handleTrackingData(position);
}

// The timer has this object as its context, so a move still due when the object is destroyed is
// dropped.
void LocationTrackerScreenState::_animateMarkerTo(const std::optional<LiveLocation> &, const LiveLocation &to)
{
    // No steps of its own: the map page moves its marker as it sees fit. The move completes
    // once the handler has returned.
    QTimer::singleShot(0, this, [this, to] {
        moveCompleted(to);
    });
}

void LocationTrackerScreenState::moveCompleted(const LiveLocation &position)
{
    m_isAnimating = false;
    m_currentLocation = position;
    emit locationChanged();
    if (m_pendingLocation) {
        const LiveLocation next = *m_pendingLocation;
        // Cleared before the next move starts; left in place, it would be found again at each
        // completion and replayed without end.
        m_pendingLocation.reset();
        _handleTrackingData(next);
        return;
    }
    // Reached only when nothing is waiting, so a burst of positions asks for one route, from the
    // last of them.
    _maybeFetchRoute();
}

void LocationTrackerScreenState::_maybeFetchRoute()
{
    if (m_currentLocation && m_destination)
        _fetchRoute(QPointer(this));
}

QCoro::Task<> LocationTrackerScreenState::_fetchRoute(QPointer<LocationTrackerScreenState> self)
{
    if (!self || !self->m_currentLocation || !self->m_destination)
        co_return;
    if (!self->m_directions->isConfigured())
        co_return;
    // Each request takes a new number, and only the latest may write its result. If request 1 is
    // answered after request 2 has started, 1 no longer equals m_routeGeneration and the answer is
    // dropped, so an old route cannot overwrite a newer one.
    const quint64 generation = ++self->m_routeGeneration;
    auto call = self->m_directions->route(self->mapLocation(), self->mapDestination());
    const DirectionsAnswer answer = co_await std::move(call);
    if (!self || generation != self->m_routeGeneration)
        co_return;
    if (answer.kind == DirectionsAnswer::ServiceStatus) {
        qDebug().noquote() << "Directions API error: " + answer.status;
        co_return;
    }
    // NotAsked and Unreadable end silently, and the texts of an earlier route stay on screen.
    if (answer.kind != DirectionsAnswer::Route)
        co_return;
    self->m_distanceText = answer.distanceText;
    self->m_durationText = answer.durationText;
    emit self->routeInfoChanged();
}

} // namespace halvo
