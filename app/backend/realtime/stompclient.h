#pragma once

#include "backend/realtime/stompframe.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <vector>

class QWebSocket;

namespace halvo {

struct StompClientConfig {
    QUrl url;
    // Extra CONNECT headers (login and passcode, or "Authorization"); never logged in the clear.
    StompHeaders connectHeaders;
    // Wait after a lost connection before the next attempt; zero: no automatic reconnection.
    std::chrono::milliseconds reconnectDelay{5000};
    // Heart-beats offered in CONNECT ("heart-beat: outgoing,incoming"); zero: none.
    std::chrono::milliseconds outgoingHeartbeat{5000};
    std::chrono::milliseconds incomingHeartbeat{5000};
    // Longest wait for CONNECTED after the socket opened; zero: no limit.
    std::chrono::milliseconds connectionTimeout{0};
    // Wait between `connecting` and opening the socket, at every attempt.
    std::chrono::milliseconds beforeConnectDelay{0};
};

// A STOMP 1.2 client over one WebSocket. While active it keeps a session open: a lost socket is
// opened again after the reconnect delay, and every registered subscription is subscribed again
// with its id and handler. Nothing that arrives on the socket throws out of the client: frames
// that cannot be read are logged and dropped, and a handler's exception is logged.
class StompClient : public QObject {
    Q_OBJECT
public:
    using MessageHandler = std::function<void(const StompFrame &)>;

    explicit StompClient(StompClientConfig config, QObject *parent = nullptr);
    ~StompClient() override;

    const StompClientConfig &config() const { return m_config; }

    // Starts connecting; an active client deactivates its current connection first.
    void activate();
    // Sends DISCONNECT when a session is open, closes the socket and cancels any pending
    // attempt. Subscriptions stay registered and are subscribed again at the next activate.
    void deactivate();

    bool isActive() const { return m_active; }
    // Whether a session is open (CONNECTED received and the socket still up).
    bool isConnected() const { return m_sessionOpen; }

    // Registers a subscription and returns its id. It is sent at once when a session is open,
    // otherwise when the next one opens; MESSAGE frames for it go to the handler.
    QString subscribe(const QString &destination, MessageHandler handler, StompHeaders headers = {});
    // Forgets a subscription, sending UNSUBSCRIBE when it is subscribed on the open session.
    // Returns false for an unknown id.
    bool unsubscribe(const QString &id);
    bool hasSubscription(const QString &id) const;
    // Destinations of the registered subscriptions, in the order they are sent at a session.
    QStringList destinations() const;

    // Sends a SEND frame on the open session; false when no session is open. A receipt header
    // brings a `receipt` signal.
    bool send(const QString &destination, const QByteArray &body, StompHeaders headers = {});

signals:
    // Before each attempt, ahead of the before-connect delay.
    void connecting();
    // A new session is open. Subscriptions made from here go out first; the other registered
    // ones follow when the signal returns.
    void connected(const halvo::StompFrame &frame);
    void stompError(const halvo::StompFrame &frame);
    // The server's receipt of the DISCONNECT that `deactivate` sent.
    void disconnected();
    void webSocketError(const QString &error);
    void webSocketClosed();
    void receipt(const QString &receiptId);
    void unhandledFrame(const halvo::StompFrame &frame);

private:
    struct Subscription {
        QString id;
        QString destination;
        StompHeaders headers;
        MessageHandler handler;
        quint64 order = 0; // first send, for the order at later sessions; 0 before it
        bool sentOnSession = false;
    };

    void startAttempt();
    void openSocket();
    void onSocketOpen();
    void onSocketData(const QByteArray &data);
    void onSocketGone(QWebSocket *socket);
    void onSocketError(QWebSocket *socket);
    void dropSocket(const char *reason);
    void handleFrame(const StompFrame &frame);
    void openSession(const StompFrame &frame);
    void sendSubscribe(Subscription &subscription);
    void dispatchMessage(const StompFrame &frame);
    bool transmit(const StompFrame &frame);
    void transmitRaw(QWebSocket *socket, const QByteArray &bytes);
    void closeSession();
    void retireSocket(QWebSocket *socket, bool sendDisconnect);
    void checkIncoming();
    Subscription *findSubscription(const QString &id);

    StompClientConfig m_config;
    bool m_active = false;
    bool m_sessionOpen = false;
    QPointer<QWebSocket> m_socket;
    QPointer<QWebSocket> m_goneSocket;
    QTimer m_reconnectTimer;
    QTimer m_attemptTimer;
    QTimer m_connectTimeout;
    QTimer m_outgoingTimer;
    QTimer m_incomingTimer;
    QElapsedTimer m_lastReceived;
    std::chrono::milliseconds m_incomingInterval{0};
    std::vector<Subscription> m_subscriptions;
    quint64 m_nextSubscription = 0;
    quint64 m_nextOrder = 0;
    quint64 m_nextReceipt = 0;
};

} // namespace halvo
