/*
 * Runs STOMP 1.2 over a WebSocket and can reconnect while active. activate() leads through
 * startAttempt() and openSocket() to onSocketOpen(), which sends CONNECT; the CONNECTED answer
 * opens the session, starts the heart-beats and sends the registered subscriptions. Incoming
 * frames go from onSocketData() through handleFrame() to the handlers. Losing the current socket
 * ends in onSocketGone(), which may schedule the next attempt. m_socket marks the current socket,
 * so handlers compare against it to ignore older ones, and steps that continue after a signal
 * check the state again, since a listener may have changed it.
 */
#include "backend/realtime/stompclient.h"

#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcStomp, "halvo.stomp", QtInfoMsg)

namespace halvo {

namespace {

using std::chrono::milliseconds;

// "heart-beat: x,y" as two intervals; zeros when the header is missing or malformed.
std::pair<milliseconds, milliseconds> parseHeartbeat(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) {
        return {milliseconds(0), milliseconds(0)};
    }
    bool okX = false;
    bool okY = false;
    const qint64 x = parts[0].trimmed().toLongLong(&okX);
    const qint64 y = parts[1].trimmed().toLongLong(&okY);
    // One bad half voids both: "10000,abc" and "10000,-1" give zeros, while "10000, 5000" passes
    // because the parts are trimmed.
    if (!okX || !okY || x < 0 || y < 0) {
        return {milliseconds(0), milliseconds(0)};
    }
    return {milliseconds(x), milliseconds(y)};
}

bool isUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works lazily: the conversion to QString runs it, and hasError() means something
    // only after that.
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

// Grace for the server to answer a DISCONNECT before the socket is closed anyway.
constexpr int disconnectGraceMs = 3000;

} // namespace

StompClient::StompClient(StompClientConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    m_reconnectTimer.setSingleShot(true);
    m_attemptTimer.setSingleShot(true);
    m_connectTimeout.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &StompClient::startAttempt);
    connect(&m_attemptTimer, &QTimer::timeout, this, &StompClient::openSocket);
    connect(&m_connectTimeout, &QTimer::timeout, this, [this] {
        if (!m_sessionOpen) {
            dropSocket("no CONNECTED frame in time");
        }
    });
    // A lone line feed is the STOMP heart-beat; openSession() sets this timer's interval, and
    // closeSession() stops it.
    connect(&m_outgoingTimer, &QTimer::timeout, this, [this] {
        transmitRaw(m_socket, QByteArrayLiteral("\n"));
    });
    connect(&m_incomingTimer, &QTimer::timeout, this, &StompClient::checkIncoming);
}

StompClient::~StompClient()
{
    // The sockets' handlers reach into this object: cut them before the members go.
    for (QWebSocket *socket : findChildren<QWebSocket *>(Qt::FindDirectChildrenOnly)) {
        socket->disconnect();
        socket->abort();
        delete socket;
    }
}

void StompClient::activate()
{
    if (m_active) {
        deactivate();
    }
    m_active = true;
    startAttempt();
}

void StompClient::deactivate()
{
    m_active = false;
    m_reconnectTimer.stop();
    m_attemptTimer.stop();
    if (QWebSocket *socket = m_socket) {
        // closeSession() clears the flag, so it is read first; it decides whether the server gets
        // a DISCONNECT or the socket is just aborted.
        const bool wasOpen = m_sessionOpen;
        m_socket = nullptr;
        closeSession();
        retireSocket(socket, wasOpen);
    }
}

// Works in any state: without a session the subscription is only stored, and openSession() sends
// it later. Registrations stay through reconnects and deactivate() until unsubscribe() removes
// them, and the returned id keeps its value.
QString StompClient::subscribe(const QString &destination, MessageHandler handler, StompHeaders headers)
{
    Subscription subscription;
    subscription.id = QStringLiteral("sub-%1").arg(m_nextSubscription++);
    subscription.destination = destination;
    subscription.headers = std::move(headers);
    subscription.handler = std::move(handler);
    m_subscriptions.push_back(std::move(subscription));
    Subscription &added = m_subscriptions.back();
    if (m_sessionOpen) {
        sendSubscribe(added);
    }
    return added.id;
}

bool StompClient::unsubscribe(const QString &id)
{
    const auto it
        = std::find_if(m_subscriptions.begin(), m_subscriptions.end(), [&id](const Subscription &s) {
              return s.id == id;
          });
    if (it == m_subscriptions.end()) {
        return false;
    }
    // The server knows the id only if SUBSCRIBE went out in this session; otherwise dropping the
    // local entry is enough.
    if (m_sessionOpen && it->sentOnSession) {
        transmit(StompFrame(QStringLiteral("UNSUBSCRIBE"), {{QStringLiteral("id"), id}}));
    }
    m_subscriptions.erase(it);
    return true;
}

bool StompClient::hasSubscription(const QString &id) const
{
    return std::any_of(m_subscriptions.begin(), m_subscriptions.end(), [&id](const Subscription &s) {
        return s.id == id;
    });
}

QStringList StompClient::destinations() const
{
    QStringList out;
    for (const Subscription &s : m_subscriptions) {
        out << s.destination;
    }
    return out;
}

// Nothing is queued: without an open session the frame is refused with false, and true means
// handed to the socket, not delivered.
bool StompClient::send(const QString &destination, const QByteArray &body, StompHeaders headers)
{
    if (!m_sessionOpen) {
        return false;
    }
    // STOMP takes the first of repeated headers, so a destination among the caller's headers
    // cannot replace this one.
    headers.prepend({QStringLiteral("destination"), destination});
    return transmit(StompFrame(QStringLiteral("SEND"), std::move(headers), body));
}

void StompClient::startAttempt()
{
    if (!m_active) {
        return;
    }
    QPointer<StompClient> self(this);
    emit connecting();
    if (!self || !m_active || m_socket) {
        return;
    }
    if (m_config.beforeConnectDelay.count() > 0) {
        m_attemptTimer.start(m_config.beforeConnectDelay);
    } else {
        openSocket();
    }
}

void StompClient::openSocket()
{
    if (!m_active || m_socket) {
        return;
    }
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, &StompClient::onSocketOpen);
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
        if (socket == m_socket) {
            onSocketData(text.toUtf8());
        }
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray &data) {
        if (socket == m_socket) {
            onSocketData(data);
        }
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        onSocketGone(socket);
    });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this, socket](QAbstractSocket::SocketError) {
            onSocketError(socket);
        });

    QWebSocketHandshakeOptions options;
    options.setSubprotocols({QStringLiteral("v12.stomp")});
    qCDebug(lcStomp) << "opening" << m_config.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    socket->open(QNetworkRequest(m_config.url), options);
}

void StompClient::onSocketOpen()
{
    m_lastReceived.start();
    StompHeaders headers{
        {QStringLiteral("accept-version"), QStringLiteral("1.2")},
        {QStringLiteral("heart-beat"),
            QStringLiteral("%1,%2")
                .arg(m_config.outgoingHeartbeat.count())
                .arg(m_config.incomingHeartbeat.count())},
    };
    // A configured header replaces the default of the same name and others are appended, so a name
    // goes out once, with its last configured value.
    for (const auto &header : m_config.connectHeaders) {
        const auto own = std::find_if(headers.begin(), headers.end(), [&header](const auto &h) {
            return h.first == header.first;
        });
        if (own != headers.end()) {
            own->second = header.second;
        } else {
            headers.append(header);
        }
    }
    transmit(StompFrame(QStringLiteral("CONNECT"), std::move(headers)));
    // The timeout covers the wait for CONNECTED, not the opening of the socket, since it starts
    // only here; zero turns it off.
    if (m_config.connectionTimeout.count() > 0) {
        m_connectTimeout.start(m_config.connectionTimeout);
    }
}

void StompClient::onSocketData(const QByteArray &data)
{
    m_lastReceived.start();
    const StompFrame::Decoded decoded = StompFrame::decode(data);
    QPointer<StompClient> self(this);
    QWebSocket *socket = m_socket;
    for (const StompFrame &frame : decoded.frames) {
        // Handling a frame can delete the client or drop the socket; the rest of the batch then
        // belongs to a dead session.
        if (!self || m_socket != socket) {
            return;
        }
        handleFrame(frame);
    }
    if (self && !decoded.error.isEmpty()) {
        qCWarning(lcStomp).noquote() << "STOMP: dropped a message that could not be read:" << decoded.error;
    }
}

void StompClient::handleFrame(const StompFrame &frame)
{
    qCDebug(lcStomp).noquote() << "<<<" << frame.toLogString();
    const QString &command = frame.command();
    if (command == QLatin1String("CONNECTED")) {
        if (m_sessionOpen) {
            qCWarning(lcStomp) << "STOMP: ignored a second CONNECTED frame";
            return;
        }
        openSession(frame);
    } else if (command == QLatin1String("MESSAGE")) {
        if (m_sessionOpen) {
            dispatchMessage(frame);
        } else {
            emit unhandledFrame(frame);
        }
    } else if (command == QLatin1String("RECEIPT")) {
        emit receipt(frame.headerValue(u"receipt-id"));
    } else if (command == QLatin1String("ERROR")) {
        qCWarning(lcStomp).noquote() << "STOMP: ERROR frame:" << frame.headerValue(u"message");
        emit stompError(frame);
    } else {
        emit unhandledFrame(frame);
    }
}

void StompClient::openSession(const StompFrame &frame)
{
    m_connectTimeout.stop();
    m_sessionOpen = true;
    for (Subscription &s : m_subscriptions) {
        s.sentOnSession = false;
    }

    // Each side states what it can send and what it wants; a direction runs at the slower of the
    // two, or not at all when either says zero. With 10000,10000 configured here and "5000,20000"
    // from the server, outgoing is max(10000, 20000) = 20000 ms and incoming max(10000, 5000) =
    // 10000 ms.
    const auto [serverOutgoing, serverIncoming] = parseHeartbeat(frame.headerValue(u"heart-beat"));
    const milliseconds outgoing = (m_config.outgoingHeartbeat.count() > 0 && serverIncoming.count() > 0)
        ? std::max(m_config.outgoingHeartbeat, serverIncoming)
        : milliseconds(0);
    m_incomingInterval = (m_config.incomingHeartbeat.count() > 0 && serverOutgoing.count() > 0)
        ? std::max(m_config.incomingHeartbeat, serverOutgoing)
        : milliseconds(0);
    if (outgoing.count() > 0) {
        m_outgoingTimer.start(outgoing);
    }
    if (m_incomingInterval.count() > 0) {
        m_incomingTimer.start(m_incomingInterval);
    }

    QPointer<StompClient> self(this);
    QWebSocket *socket = m_socket;
    emit connected(frame);
    if (!self || !m_sessionOpen || m_socket != socket) {
        return;
    }
    // Earlier subscriptions in the order of their first send, then new ones as registered.
    std::stable_sort(
        m_subscriptions.begin(), m_subscriptions.end(), [](const Subscription &a, const Subscription &b) {
            const auto key = [](const Subscription &s) {
                // Zero means never sent and sorts last; the stable sort keeps those in
                // registration order. Orders 3, 0, 1 become 1, 3, 0.
                return s.order ? s.order : std::numeric_limits<quint64>::max();
            };
            return key(a) < key(b);
        });
    for (Subscription &s : m_subscriptions) {
        // A listener of connected() may have subscribed already, which sent the frame at once;
        // sending it again would repeat the id.
        if (!s.sentOnSession) {
            sendSubscribe(s);
        }
    }
}

void StompClient::sendSubscribe(Subscription &subscription)
{
    StompHeaders headers{{QStringLiteral("id"), subscription.id},
        {QStringLiteral("destination"), subscription.destination},
        {QStringLiteral("ack"), QStringLiteral("auto")}};
    headers += subscription.headers;
    transmit(StompFrame(QStringLiteral("SUBSCRIBE"), std::move(headers)));
    subscription.sentOnSession = true;
    // Numbered once, at the first send, so the order holds over later sessions.
    if (!subscription.order) {
        subscription.order = ++m_nextOrder;
    }
}

void StompClient::dispatchMessage(const StompFrame &frame)
{
    const QString id = frame.headerValue(u"subscription");
    const Subscription *subscription = findSubscription(id);
    if (!subscription) {
        qCDebug(lcStomp) << "STOMP: a message for no registered subscription";
        emit unhandledFrame(frame);
        return;
    }
    // A copy: the handler may unsubscribe itself.
    const MessageHandler handler = subscription->handler;
    if (!handler) {
        return;
    }
    // Exceptions stop here because Qt does not support throwing through its signal and event
    // delivery; the session goes on.
    try {
        handler(frame);
    } catch (const std::exception &e) {
        qCWarning(lcStomp).noquote() << "STOMP: message handler failed:" << e.what();
    } catch (...) {
        qCWarning(lcStomp) << "STOMP: message handler failed";
    }
}

bool StompClient::transmit(const StompFrame &frame)
{
    if (!m_socket) {
        return false;
    }
    qCDebug(lcStomp).noquote() << ">>>" << frame.toLogString();
    transmitRaw(m_socket, frame.encode());
    return true;
}

void StompClient::transmitRaw(QWebSocket *socket, const QByteArray &bytes)
{
    if (!socket) {
        return;
    }
    // Turning bytes that are not UTF-8 into a QString would replace them, so such frames go out as
    // binary messages.
    if (isUtf8(bytes)) {
        socket->sendTextMessage(QString::fromUtf8(bytes));
    } else {
        socket->sendBinaryMessage(bytes);
    }
}

void StompClient::onSocketGone(QWebSocket *socket)
{
    if (socket != m_socket) {
        return;
    }
    m_socket = nullptr;
    m_goneSocket = socket; // its error, when one comes after the close, is still reported
    socket->deleteLater();
    closeSession();
    qCDebug(lcStomp) << "STOMP: socket closed";
    QPointer<StompClient> self(this);
    emit webSocketClosed();
    if (!self || !m_active || m_socket) {
        return;
    }
    // A delay of zero means no reconnecting: the client becomes inactive and needs a new
    // activate().
    if (m_config.reconnectDelay.count() > 0) {
        m_reconnectTimer.start(m_config.reconnectDelay);
    } else {
        m_active = false;
    }
}

void StompClient::onSocketError(QWebSocket *socket)
{
    if (socket != m_socket && socket != m_goneSocket) {
        return;
    }
    m_goneSocket = nullptr;
    const QString error = socket->errorString();
    qCWarning(lcStomp).noquote() << "STOMP: WebSocket error:" << error;
    QPointer<StompClient> self(this);
    emit webSocketError(error);
    // A socket that failed to connect may not report disconnected, so the error itself counts as
    // the loss; if that signal comes after all, onSocketGone() ignores it.
    if (self && socket == m_socket && socket->state() == QAbstractSocket::UnconnectedState) {
        onSocketGone(socket);
    }
}

void StompClient::dropSocket(const char *reason)
{
    if (QWebSocket *socket = m_socket) {
        qCWarning(lcStomp) << "STOMP: dropping the connection:" << reason;
        // Without this, abort() could call onSocketGone() through the signal; cutting it first
        // leaves the one direct call, which also handles the reconnect.
        socket->disconnect(this);
        socket->abort();
        onSocketGone(socket);
    }
}

void StompClient::closeSession()
{
    m_sessionOpen = false;
    m_connectTimeout.stop();
    m_outgoingTimer.stop();
    m_incomingTimer.stop();
    for (Subscription &s : m_subscriptions) {
        s.sentOnSession = false;
    }
}

// Takes a socket that m_socket no longer names and lets it end by itself. With an open session it
// sends DISCONNECT with a receipt such as "disconnect-4" and closes on the matching RECEIPT;
// without one it aborts at once. disconnected() is emitted only on that receipt, not when the
// grace time runs out.
void StompClient::retireSocket(QWebSocket *socket, bool sendDisconnect)
{
    socket->disconnect(this);
    if (!sendDisconnect) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    const QString receiptId = QStringLiteral("disconnect-%1").arg(m_nextReceipt++);
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket, receiptId](const QString &text) {
        for (const StompFrame &frame : StompFrame::decode(text.toUtf8()).frames) {
            if (frame.command() == QLatin1String("RECEIPT")
                && frame.headerValue(u"receipt-id") == receiptId) {
                qCDebug(lcStomp) << "STOMP: disconnected";
                socket->close();
                emit disconnected();
                return;
            }
        }
    });
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    // The socket is the timer's context, so if it is deleted before the grace ends the timer does
    // nothing.
    QTimer::singleShot(disconnectGraceMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    const StompFrame frame(QStringLiteral("DISCONNECT"), {{QStringLiteral("receipt"), receiptId}});
    qCDebug(lcStomp).noquote() << ">>>" << frame.toLogString();
    transmitRaw(socket, frame.encode());
}

void StompClient::checkIncoming()
{
    // The timer ticks once per interval, and two silent intervals are allowed: at 10000 ms,
    // exactly 20000 ms of silence still passes, and a later tick drops the connection.
    if (m_incomingInterval.count() > 0 && m_lastReceived.isValid()
        && m_lastReceived.elapsed() > 2 * m_incomingInterval.count()) {
        dropSocket("no heart-beat from the server");
    }
}

// Null when the id is unknown; the pointer is good only until the subscription list changes.
StompClient::Subscription *StompClient::findSubscription(const QString &id)
{
    for (Subscription &s : m_subscriptions) {
        if (s.id == id) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace halvo
