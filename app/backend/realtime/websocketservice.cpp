/*
 * Keeps one STOMP client running for the stored sign-in and routes what arrives on its topics.
 * `connect` reads the record asynchronously, then `startClient` retires the running client and
 * puts a fresh one in its place. The shared `m_topics` registry outlives a single client: an entry
 * pairs the current client's subscription id with the subscribers to serve. Frames go from the
 * client's handler through a registry lookup to `handleFrame`, which feeds a tracking handler or
 * the notification list. Suspending the application disconnects and clears the registry, and
 * resuming connects again.
 */
#include "backend/realtime/websocketservice.h"

#include "backend/http/httplog.h"

#include "backend/appconfig.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "backend/realtime/notificationnotifier.h"
#include "domain/inappnotification.h"
#include "domain/locationhelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvo {

WebSocketService::WebSocketService(QObject *parent)
    : QObject(parent)
{
}

// Created on first use and held through a plain pointer, so no destructor runs for the service
// during static destruction at program exit.
WebSocketService &WebSocketService::instance()
{
    static WebSocketService *service = new WebSocketService();
    return *service;
}

// Can be called again to replace the notification list; the application signal is connected only
// once, guarded by `m_observingApplication`.
void WebSocketService::initialize(NotificationNotifier *notifications)
{
    m_notifications = notifications;
    QCoreApplication *app = QCoreApplication::instance();
    if (m_observingApplication || !app)
        return;
    // A GUI application reports its state; the core one of tools and tests does not.
    const QMetaObject *meta = app->metaObject();
    // Signal and slot are found by their text signatures, so this code needs no GUI application
    // type. A missing one gives index -1 and the state is then not followed, without any message,
    // so renaming the slot means changing this string too.
    const int signal = meta->indexOfSignal("applicationStateChanged(Qt::ApplicationState)");
    const int slot = metaObject()->indexOfSlot("onApplicationStateChanged(Qt::ApplicationState)");
    if (signal >= 0 && slot >= 0) {
        QObject::connect(app, meta->method(signal), this, metaObject()->method(slot));
        m_observingApplication = true;
    }
}

NotificationNotifier *WebSocketService::notifications() const
{
    return m_notifications;
}

// The order is that of a hash and therefore unspecified; don't rely on it.
QStringList WebSocketService::topics() const
{
    return m_topics.keys();
}

// A record with user id `42` gives `/topic/user_42`. Callers test for the empty string to detect
// that there is no record.
QString WebSocketService::userTopic() const
{
    return m_session ? QStringLiteral("/topic/user_") + m_session->userId : QString();
}

// Turns every `std::exception` from the read into an absent session, so `connect` treats an
// unreadable record like a missing one. The comparison of the message text decides only whether a
// line is logged.
QCoro::Task<std::optional<WebSocketService::Session>> WebSocketService::readSession()
{
    try {
        auto read = LocalStorage::getAuthData();
        const LoginResponse record = co_await std::move(read);
        co_return Session{record->token, record->id};
    } catch (const std::exception &error) {
        // "No user data found", or a stored record that cannot be read.
        if (QLatin1String(error.what()) != QLatin1String("No user data found"))
            qDebug().noquote() << "WebSocket: stored auth data could not be read:" << error.what();
        co_return std::nullopt;
    }
}

// Each call takes a new generation number and checks it after the wait. If a first call holds 1
// and a second raises the counter to 2 during the read, the first returns without starting
// anything. The `self` pointer is tested before the member is read, because the service may be
// gone by the time the coroutine resumes.
QCoro::Task<> WebSocketService::connect()
{
    const quint64 generation = ++m_generation;
    QPointer<WebSocketService> self(this);
    auto reading = readSession();
    std::optional<Session> session = co_await std::move(reading);
    // A later connect or a disconnect while the record was read wins.
    if (!self || generation != m_generation)
        co_return;
    if (!session) {
        qDebug().noquote() << "WebSocket: No auth data found, skipping connection.";
        co_return;
    }
    // The address is checked before `startClient`, so an exception here leaves a running client
    // and its topics as they were. It surfaces where the returned task is awaited.
    const std::optional<QString> url = AppConfig::instance().get(QStringLiteral("WEBSOCKET_URL"));
    if (!url || url->isEmpty())
        throw std::runtime_error("WEBSOCKET_URL is not configured");
    const QUrl address(*url);
    if (!address.isValid()
        || (address.scheme() != QLatin1String("ws") && address.scheme() != QLatin1String("wss")))
        throw std::runtime_error("WEBSOCKET_URL is not a WebSocket address");
    startClient(std::move(*session), address);
}

void WebSocketService::startClient(Session session, QUrl url)
{
    // Goes first so that the old client's signals are cut before the new one starts; a late error
    // from it can then no longer change the connected flag.
    retireClient();
    m_session = std::move(session);

    StompClientConfig config;
    config.url = std::move(url);
    config.reconnectDelay = kReconnectDelay;
    config.outgoingHeartbeat = kHeartbeat;
    config.incomingHeartbeat = kHeartbeat;
    config.connectionTimeout = std::chrono::milliseconds(0);
    config.beforeConnectDelay = kBeforeConnect;
    config.connectHeaders = {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + m_session->token}};

    auto *client = new StompClient(std::move(config), this);
    // Must be set before the topics are carried over below, because `subscribeOnClient` works on
    // `m_client`.
    m_client = client;
    QObject::connect(client, &StompClient::connecting, this, [] {
        qDebug().noquote() << "Connecting to WebSocket...";
    });
    QObject::connect(client, &StompClient::connected, this, &WebSocketService::onConnect);
    QObject::connect(client, &StompClient::stompError, this, [this](const StompFrame &frame) {
        qDebug().noquote() << "STOMP Error: " + QString::fromUtf8(frame.body());
        setConnected(false);
    });
    QObject::connect(client, &StompClient::disconnected, this, [this] {
        qDebug().noquote() << "WebSocket Disconnected";
        setConnected(false);
    });
    QObject::connect(client, &StompClient::webSocketError, this, [this](const QString &error) {
        qDebug().noquote() << "WebSocket Error: " + error;
        setConnected(false);
    });

    // Topics of a replaced client go on with the new one, with their handling.
    for (auto it = m_topics.begin(); it != m_topics.end(); ++it)
        it->subscriptionId = subscribeOnClient(it.key());

    // Comes after the topics were registered on the client, which holds them until its session
    // opens and sends them then.
    client->activate();
    // The flag turns true when the client starts, ahead of the session, so a resume during the
    // first attempt finds it set and does not begin another `connect`. `sessionOpened` is the
    // signal that tells of an open session.
    setConnected(true);
}

// Detaches the client from the service yet lets it live on briefly. `m_client` is cleared before
// anything else, so the rest of the service already sees no client while the old one shuts down.
// The registry is left untouched, which is what allows `startClient` to carry topics over.
void WebSocketService::retireClient()
{
    StompClient *client = m_client;
    if (!client)
        return;
    m_client = nullptr;
    // Only the receipt of its DISCONNECT still matters; the client goes once that had its time.
    QObject::disconnect(client, nullptr, this, nullptr);
    QObject::connect(client, &StompClient::disconnected, this, [] {
        qDebug().noquote() << "WebSocket Disconnected";
    });
    client->deactivate();
    // Without a parent the client no longer belongs to the service, and the timer below becomes
    // responsible for deleting it. The client is also the timer's context, so the timer does
    // nothing if the client is destroyed earlier.
    client->setParent(nullptr);
    QTimer::singleShot(std::chrono::seconds(5), client, &QObject::deleteLater);
}

// Runs at every new session, including automatic reconnections. On the first one the user's topic
// usually has no entry and is created here; on a later one the entry is found current and left
// alone, which avoids a second subscription.
void WebSocketService::onConnect(const StompFrame &)
{
    qDebug().noquote() << "Connected to WebSocket";
    setConnected(true);
    const QString topic = userTopic();
    if (topic.isEmpty() || !m_client)
        return;
    // The user's topic, as a notification topic; an entry this client still carries is
    // subscribed again by the client itself.
    const auto it = m_topics.constFind(topic);
    // Current means exactly one subscriber, reading notifications without a tracking handler,
    // under an id this client knows. In every other case the entry is replaced, and handles given
    // out for the old one no longer match a subscriber.
    const bool current = it != m_topics.constEnd() && it->subscribers.size() == 1
        && it->subscribers.front().isNotification && !it->subscribers.front().onTracking
        && m_client->hasSubscription(it->subscriptionId);
    if (!current) {
        if (it != m_topics.constEnd())
            m_client->unsubscribe(it->subscriptionId);
        Topic entry;
        entry.subscribers.append(Subscriber{++m_lastSubscriber});
        m_topics.insert(topic, std::move(entry));
        // Filled in after the insert because the id is stored in the entry itself.
        m_topics[topic].subscriptionId = subscribeOnClient(topic);
    }
    emit sessionOpened();
}

// Ids start at 1, which leaves 0 to mark an empty handle. On a held topic, a second subscriber
// with a tracking handler joins the existing entry, so the client keeps a single subscription
// however many subscribers share it.
WebSocketService::Subscription WebSocketService::subscribeToTopic(
    const QString &topic, bool isNotification, TrackingHandler onTracking)
{
    const auto held = m_topics.find(topic);
    if (held != m_topics.end()) {
        qDebug().noquote() << "Already subscribed to: " + topic;
        if (!onTracking)
            return {};
        const quint64 id = ++m_lastSubscriber;
        held->subscribers.append(Subscriber{id, isNotification, std::move(onTracking)});
        return {topic, id};
    }
    Subscription subscription;
    if (m_client) {
        subscription = {topic, ++m_lastSubscriber};
        Topic entry;
        entry.subscribers.append(Subscriber{subscription.id, isNotification, std::move(onTracking)});
        m_topics.insert(topic, std::move(entry));
        m_topics[topic].subscriptionId = subscribeOnClient(topic);
    }
    qDebug().noquote() << "Subscribed to topic: " + topic;
    return subscription;
}

// The client's handler hands each frame to the topic's subscribers of the moment.
QString WebSocketService::subscribeOnClient(const QString &topic)
{
    QPointer<WebSocketService> self(this);
    // The handler captures the topic name, not its subscribers, and looks them up for each frame.
    // Subscribers who join later are thus served without subscribing again, and a frame for a
    // topic already left is dropped. `self` is tested again in the loop because a handler may
    // destroy the service.
    return m_client->subscribe(topic, [self, topic](const StompFrame &frame) {
        if (!self)
            return;
        const auto it = self->m_topics.constFind(topic);
        if (it == self->m_topics.constEnd())
            return;
        // A handler may end subscriptions of this topic.
        const QList<Subscriber> subscribers = it->subscribers;
        for (const Subscriber &subscriber : subscribers)
            if (self)
                self->handleFrame(frame, subscriber);
    });
}

// Empty handles, unknown topics and ids already removed are ignored, so ending a subscription
// twice is harmless. With subscribers 3 and 5, ending 3 keeps the topic, and ending 5 leaves it.
void WebSocketService::unsubscribe(const Subscription &subscription)
{
    const auto it = m_topics.find(subscription.topic);
    if (!subscription || it == m_topics.end())
        return;
    it->subscribers.removeIf([&subscription](const Subscriber &subscriber) {
        return subscriber.id == subscription.id;
    });
    if (it->subscribers.isEmpty())
        leaveTopic(subscription.topic);
}

void WebSocketService::unsubscribeFromTopic(const QString &topic)
{
    if (!m_topics.contains(topic)) {
        qDebug().noquote() << "Not subscribed to: " + topic;
        return;
    }
    leaveTopic(topic);
}

// The topic must be registered: the lookup result is used unchecked, and both callers test for it
// beforehand. The client is told before the erase, since the subscription id lives in the entry.
void WebSocketService::leaveTopic(const QString &topic)
{
    const auto it = m_topics.find(topic);
    if (m_client)
        m_client->unsubscribe(it->subscriptionId);
    m_topics.erase(it);
    qDebug().noquote() << "Unsubscribed from: " + topic;
}

// Raising the generation makes a `connect` still waiting for the record give up. The unsubscribes
// have to precede `retireClient`, which clears `m_client`, and the flag is set by hand because the
// retired client no longer reports to the service. Only the copy of the record in memory is
// dropped here.
void WebSocketService::disconnect()
{
    ++m_generation;
    if (m_client) {
        for (const Topic &entry : std::as_const(m_topics))
            m_client->unsubscribe(entry.subscriptionId);
    }
    m_topics.clear();
    retireClient();
    m_session.reset();
    setConnected(false);
}

// A tracking handler takes precedence: when one is set, `isNotification` plays no part. Frames
// without a body are ignored before anything is logged.
void WebSocketService::handleFrame(const StompFrame &frame, const Subscriber &subscriber)
{
    const bool isNotification = subscriber.isNotification;
    const TrackingHandler &onTracking = subscriber.onTracking;
    if (frame.body().isEmpty())
        return;
    const QString body = QString::fromUtf8(frame.body());
    // The message may name patients: its text prints only where request bodies do.
    if (http::bodiesPrint())
        qDebug().noquote() << "Received in-app notification: " + body;
    else
        qDebug().noquote() << "Received in-app notification";
    if (onTracking) {
        try {
            // The handler runs inside the same `try`, so a `std::exception` it throws is logged
            // here too and the remaining subscribers still get the frame.
            onTracking(LocationHelper::parseLocationTrackingMessage(body));
        } catch (const std::exception &error) {
            qDebug().noquote() << "Error parsing tracking data: " + QString::fromUtf8(error.what());
        }
        return;
    }
    try {
        const InAppNotification notification
            = InAppNotification::reader()(nlohmann::ordered_json::parse(frame.body().toStdString()));
        // Tested after parsing, so a malformed body is logged even for a subscriber that does not
        // want notifications shown.
        if (!isNotification)
            return;
        if (m_notifications)
            m_notifications->addNotification(notification);
        else
            qDebug().noquote() << "In-app notification dropped: no notification list";
    } catch (const std::exception &error) {
        qDebug().noquote() << "Error parsing notification: " + QString::fromUtf8(error.what());
    }
}

// Emits only on a real change, so repeated errors or disconnects don't notify bindings again.
void WebSocketService::setConnected(bool connected)
{
    if (m_isConnected == connected)
        return;
    m_isConnected = connected;
    emit isConnectedChanged();
}

void WebSocketService::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed:
        qDebug().noquote() << "App Resumed: Checking WebSocket connection...";
        if (!m_isConnected) {
            qDebug().noquote() << "WebSocket not connected, reconnecting...";
            // The task is not awaited, so this returns while the record is still being read. If
            // the application is paused meanwhile, `disconnect` raises the generation and the
            // pending `connect` ends without a client.
            reconnectAfterResume();
        }
        break;
    case AppLifecycleState::paused:
        qDebug().noquote() << "App Paused: Disconnecting WebSocket...";
        disconnect();
        break;
    // Inactive, hidden and detached leave the connection as it is; a brief loss of focus does not
    // end the session.
    default:
        break;
    }
}

// Catches what `connect` throws, such as a missing address, because its caller drops the task and
// nobody else would see the exception.
QCoro::Task<> WebSocketService::reconnectAfterResume()
{
    QPointer<WebSocketService> self(this);
    try {
        auto connecting = connect();
        co_await std::move(connecting);
        if (!self)
            co_return;
        const QStringList registered = self->topics();
        for (const QString &topic : registered)
            self->subscribeToTopic(topic);
    } catch (const std::exception &error) {
        qDebug().noquote() << "WebSocket reconnect failed: " + QString::fromUtf8(error.what());
    }
}

// Only the active and suspended states lead to an action in `didChangeAppLifecycleState`. The
// final return serves the inactive state and any value outside the enumeration.
AppLifecycleState WebSocketService::lifecycleState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::resumed;
    case Qt::ApplicationSuspended:
        return AppLifecycleState::paused;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    case Qt::ApplicationInactive:
        break;
    }
    return AppLifecycleState::inactive;
}

void WebSocketService::onApplicationStateChanged(Qt::ApplicationState state)
{
    didChangeAppLifecycleState(lifecycleState(state));
}

} // namespace halvo
