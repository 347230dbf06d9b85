#pragma once

#include "backend/realtime/stompclient.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

namespace halvo {

class LiveLocation;
class NotificationNotifier;

// The application's lifecycle as the real-time service follows it.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// The application's one real-time connection: a STOMP session authenticated with the signed-in
// user's bearer token. It subscribes the user's topic (messages become in-app notifications),
// lends the connection to the live tracker, and follows the application's pause and resume.
//
// Topics stay registered with their handling across automatic reconnections: the STOMP client
// subscribes every one again at each new session, and a `connect` that replaces a running
// client carries them over to the new one. `disconnect` forgets them all.
//
// A subscription belongs to its subscriber: subscribing hands back a handle, `unsubscribe(handle)`
// ends only that one, and the topic is left when its last subscriber goes. So a page that
// replaces another on the same topic keeps the topic when the old page leaves.
class WebSocketService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged FINAL)

public:
    using TrackingHandler = std::function<void(const LiveLocation &)>;

    // One subscriber's hold on a topic; empty when nothing was registered for it.
    struct Subscription {
        QString topic;
        quint64 id = 0;
        explicit operator bool() const { return id != 0; }
    };

    static WebSocketService &instance();

    // The in-app notification list that notification topics feed; also starts following the
    // application state when the application object reports one (a GUI application).
    void initialize(NotificationNotifier *notifications);
    NotificationNotifier *notifications() const;

    // Reads the stored sign-in record and starts a client for it (replacing a running one);
    // completes once the client is started, before the session is open. Without a stored
    // record it logs and returns; without "WEBSOCKET_URL" it throws std::runtime_error.
    QCoro::Task<> connect();

    // Registers a subscriber of a topic. Without a tracking handler, message bodies are read as
    // in-app notifications and shown when `isNotification` is true; with one, they are read as
    // positions and handed to it. The subscription goes out now when a session is open, else
    // when the next one opens. Without a client nothing is registered. A topic already held
    // takes a further subscriber only with a tracking handler (its positions go to each); else
    // the handle is empty.
    Subscription subscribeToTopic(
        const QString &topic, bool isNotification = true, TrackingHandler onTracking = {});
    // Ends one subscriber's subscription; the topic is left with its last subscriber.
    void unsubscribe(const Subscription &subscription);
    // Leaves the topic, whoever subscribed it.
    void unsubscribeFromTopic(const QString &topic);

    // Ends every subscription and the connection, and forgets the sign-in record.
    void disconnect();

    void didChangeAppLifecycleState(AppLifecycleState state);
    // The Qt application state mapped onto the lifecycle (active: resumed; suspended: paused).
    static AppLifecycleState lifecycleState(Qt::ApplicationState state);

    bool isConnected() const { return m_isConnected; }
    QStringList topics() const;
    bool hasClient() const { return m_client != nullptr; }
    // The client of the current connection; null before the first connect and after disconnect.
    StompClient *stompClient() const { return m_client; }
    // The user's topic of the current record; empty when there is none.
    QString userTopic() const;

    static constexpr std::chrono::milliseconds kReconnectDelay{5000};
    static constexpr std::chrono::milliseconds kHeartbeat{5000};
    static constexpr std::chrono::milliseconds kBeforeConnect{500};

signals:
    void isConnectedChanged();
    // A new session is open and the user's topic is subscribed on it.
    void sessionOpened();

private:
    struct Subscriber {
        quint64 id = 0;
        bool isNotification = true;
        TrackingHandler onTracking;
    };
    struct Topic {
        QString subscriptionId;
        QList<Subscriber> subscribers;
    };
    struct Session {
        QString token;
        QString userId;
    };

    explicit WebSocketService(QObject *parent = nullptr);

    static QCoro::Task<std::optional<Session>> readSession();
    void startClient(Session session, QUrl url);
    void retireClient();
    void onConnect(const StompFrame &frame);
    QString subscribeOnClient(const QString &topic);
    void leaveTopic(const QString &topic);
    void handleFrame(const StompFrame &frame, const Subscriber &subscriber);
    void setConnected(bool connected);
    QCoro::Task<> reconnectAfterResume();

private slots:
    void onApplicationStateChanged(Qt::ApplicationState state);

private:
    QPointer<StompClient> m_client;
    std::optional<Session> m_session;
    QHash<QString, Topic> m_topics;
    QPointer<NotificationNotifier> m_notifications;
    bool m_isConnected = false;
    bool m_observingApplication = false;
    quint64 m_generation = 0;
    quint64 m_lastSubscriber = 0;
};

} // namespace halvo
