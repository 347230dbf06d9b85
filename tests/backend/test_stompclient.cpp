// The STOMP client against a small STOMP server of the test's own on loopback, for what a real
// broker cannot be made to do: silence, unreadable frames, scripted errors.
#include "backend/realtime/stompclient.h"
#include "messagecapture.h"
#include "secretscan.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

using halvo::StompClient;
using halvo::StompClientConfig;
using halvo::StompFrame;
using namespace std::chrono_literals;

namespace {

// Accepts WebSocket connections on loopback and numbers them in order of acceptance. Frames that
// decode are recorded per connection, and a CONNECT gets its CONNECTED at once. It sends nothing
// else by itself, neither heart-beats nor receipts, so a test that needs one must send it.
class FakeStompServer : public QObject {
    Q_OBJECT
public:
    struct Connection {
        // Owned by the QWebSocketServer as its child and not deleted on close, so a test can still
        // read the state of a closed socket.
        QWebSocket *socket = nullptr;
        QList<StompFrame> frames;
        int heartbeats = 0;
    };

    FakeStompServer()
        : m_server(QStringLiteral("fake"), QWebSocketServer::NonSecureMode)
    {
        m_server.setSupportedSubprotocols({QStringLiteral("v12.stomp")});
        // Port 0 lets the system pick a free port, which url() reads back, so parallel runs do not
        // collide.
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained.
            while (QWebSocket *socket = m_server.nextPendingConnection()) {
                // Taken before the push, so it is the position the new entry gets. The handler
                // captures this number and not a reference, because a growing vector moves its
                // elements.
                const int index = int(m_connections.size());
                m_connections.push_back({socket, {}, 0});
                subprotocols << socket->subprotocol();
                connect(socket, &QWebSocket::textMessageReceived, this, [this, index](const QString &text) {
                    onData(index, text.toUtf8());
                });
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_server.serverPort())); }
    int count() const { return int(m_connections.size()); }
    // No range check: test count() first. The reference holds only until the next connection is
    // accepted.
    Connection &at(int i) { return m_connections[i]; }
    Connection &last() { return m_connections.back(); }
    void send(int i, const QByteArray &bytes)
    {
        m_connections[i].socket->sendTextMessage(QString::fromUtf8(bytes));
    }
    void sendFrame(int i, const StompFrame &frame) { send(i, frame.encode()); }
    QList<StompFrame> framesOf(int i, const QString &command) const
    {
        QList<StompFrame> out;
        // An index not yet in use gives an empty list. Tests can therefore poll for frames of
        // connection 1 before the client has reconnected.
        if (i < 0 || i >= count()) {
            return out;
        }
        for (const StompFrame &f : m_connections[i].frames) {
            if (f.command() == command) {
                out << f;
            }
        }
        return out;
    }

    // Read when a CONNECT arrives, so a test sets it before activating the client. In STOMP "0,0"
    // means that the server neither sends heart-beats nor wants them.
    QString connectedHeartbeat = QStringLiteral("0,0");
    bool answerConnect = true;
    QStringList subprotocols;

private:
    // Each WebSocket message is decoded on its own, with no remainder carried over to the next
    // one.
    void onData(int index, const QByteArray &data)
    {
        const StompFrame::Decoded decoded = StompFrame::decode(data);
        m_connections[index].heartbeats += decoded.heartbeats;
        for (const StompFrame &frame : decoded.frames) {
            // Recorded before the answer goes out, so a client that reports being connected has
            // its CONNECT in the list already.
            m_connections[index].frames << frame;
            if (frame.command() == QLatin1String("CONNECT") && answerConnect) {
                sendFrame(index,
                    StompFrame(QStringLiteral("CONNECTED"),
                        {{"version", "1.2"}, {"heart-beat", connectedHeartbeat}}));
            }
        }
    }

    QWebSocketServer m_server;
    std::vector<Connection> m_connections;
};

// The subscription header is what matters here: it carries the id that subscribe() returned, and
// the client picks the handler by it. The destination is the same for every message and need not
// match the subscription.
StompFrame message(const QString &subscription, const QByteArray &body)
{
    return StompFrame(QStringLiteral("MESSAGE"),
        {{"subscription", subscription}, {"destination", "/topic/x"}, {"message-id", "m1"}}, body);
}

StompClientConfig quickConfig(const QUrl &url)
{
    StompClientConfig config;
    config.url = url;
    // Short, so that tests which wait for a reconnection stay quick. The 300 ms pause in the
    // deactivation test covers six such delays.
    config.reconnectDelay = 50ms;
    return config;
}

} // namespace

class TestStompClient : public QObject {
    Q_OBJECT
private slots:
    void connectCarriesHeadersWithoutLoggingThem();
    void subscriptionsComeBackAfterADrop();
    void unreadableFramesAreDropped();
    void heartbeatsAreSentAndChecked();
    void activateWhileActiveReplacesTheConnection();
    void deactivateSendsDisconnectAndStays();
    void errorsAreReported();
};

void TestStompClient::connectCarriesHeadersWithoutLoggingThem()
{
    // Debug output has to be on, or the CONNECT line would not be there to search for the token.
    QLoggingCategory::setFilterRules(QStringLiteral("halvo.stomp.debug=true"));
    halvo::test::registerSecret("tok-secret-123");
    // Installed before the client exists, so its messages are captured from the start.
    halvo::test::MessageCapture capture;
    FakeStompServer server;
    StompClientConfig config;
    config.url = server.url();
    config.connectHeaders = {{"Authorization", "Bearer tok-secret-123"}};
    StompClient client(config);
    QSignalSpy connected(&client, &StompClient::connected);
    client.activate();
    QVERIFY(client.isActive());
    QVERIFY(connected.wait(5000));
    QVERIFY(client.isConnected());

    // value(0) gives a default frame when the list is empty, so a missing CONNECT shows up as a
    // failed comparison instead of an out-of-range access.
    const StompFrame connect = server.framesOf(0, "CONNECT").value(0);
    QCOMPARE(connect.headerValue(u"accept-version"), QString("1.2"));
    // The config leaves the heart-beat intervals alone, so this pins their defaults.
    QCOMPARE(connect.headerValue(u"heart-beat"), QString("5000,5000"));
    QCOMPARE(connect.headerValue(u"Authorization"), QString("Bearer tok-secret-123"));
    QCOMPARE(server.subprotocols, QStringList{"v12.stomp"});
    // Proves that the frame was logged at all. Without it the loop below could pass on an empty
    // capture.
    QVERIFY(capture.contains("CONNECT"));
    for (const QString &line : capture.all()) {
        QVERIFY2(!line.contains("tok-secret-123"), qPrintable(line));
    }
    QLoggingCategory::setFilterRules(QString());
}

void TestStompClient::subscriptionsComeBackAfterADrop()
{
    FakeStompServer server;
    StompClient client(quickConfig(server.url()));
    QStringList received;
    // Before the session: sent when it opens.
    const QString early = client.subscribe("/topic/TRACK_9", [&](const StompFrame &f) {
        received << "track:" + f.body();
    });
    QString user;
    connect(&client, &StompClient::connected, &client, [&] {
        // The connected signal comes again after the reconnection. The check keeps that from
        // adding a second registration for the same destination.
        if (user.isEmpty()) {
            user = client.subscribe("/topic/user_7", [&](const StompFrame &f) {
                received << "user:" + f.body();
            });
        }
    });
    client.activate();
    QTRY_COMPARE_WITH_TIMEOUT(server.framesOf(0, "SUBSCRIBE").size(), 2, 5000);
    // The one made on connection goes first.
    QCOMPARE(server.framesOf(0, "SUBSCRIBE")[0].headerValue(u"destination"), QString("/topic/user_7"));
    QCOMPARE(server.framesOf(0, "SUBSCRIBE")[1].headerValue(u"id"), early);
    // The list follows the order in which the subscriptions are sent, not the order of the calls:
    // "/topic/user_7" was registered second and stands first.
    QCOMPARE(client.destinations(), (QStringList{"/topic/user_7", "/topic/TRACK_9"}));

    server.sendFrame(0, message(user, "one"));
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList{"user:one"}, 5000);

    QSignalSpy closed(&client, &StompClient::webSocketClosed);
    // The server ends the session while the client is still active, which is the case that must
    // lead to a reconnection.
    server.at(0).socket->close();
    QVERIFY(closed.wait(5000));
    QVERIFY(!client.isConnected());
    const int second = 1;
    QTRY_COMPARE_WITH_TIMEOUT(server.framesOf(second, "SUBSCRIBE").size(), 2, 5000);
    const QList<StompFrame> again = server.framesOf(second, "SUBSCRIBE");
    // The ids survive the drop, so an id kept by the caller still works for routing and for
    // unsubscribe() in the new session.
    QCOMPARE(again[0].headerValue(u"id"), user);
    QCOMPARE(again[0].headerValue(u"destination"), QString("/topic/user_7"));
    QCOMPARE(again[1].headerValue(u"id"), early);
    server.sendFrame(second, message(early, "two"));
    server.sendFrame(second, message(user, "three"));
    QTRY_COMPARE_WITH_TIMEOUT(received, (QStringList{"user:one", "track:two", "user:three"}), 5000);

    QVERIFY(client.unsubscribe(early));
    // The first call removed the registration, so the same id is now unknown and the result is
    // false.
    QVERIFY(!client.unsubscribe(early));
    QTRY_COMPARE_WITH_TIMEOUT(server.framesOf(second, "UNSUBSCRIBE").size(), 1, 5000);
    QCOMPARE(server.framesOf(second, "UNSUBSCRIBE")[0].headerValue(u"id"), early);
    QCOMPARE(client.destinations(), QStringList{"/topic/user_7"});
}

// Sends three unreadable frames, one that makes the handler throw and one for an unknown
// subscription. A good frame comes last: since messages arrive in order, its delivery shows that
// the others were dealt with and the session survived.
void TestStompClient::unreadableFramesAreDropped()
{
    halvo::test::MessageCapture capture;
    FakeStompServer server;
    StompClient client(quickConfig(server.url()));
    QStringList received;
    const QString id = client.subscribe("/topic/x", [&](const StompFrame &f) {
        if (f.body() == "throw") {
            throw std::runtime_error("handler broke");
        }
        received << QString::fromUtf8(f.body());
    });
    QSignalSpy connected(&client, &StompClient::connected);
    client.activate();
    QVERIFY(connected.wait(5000));

    server.send(0, "\x01\x02 not a frame");
    // The lengths are given because the text ends in a NUL that belongs to the frame: 21 bytes up
    // to the id, then 11 with the NUL. The fault is \t, an escape STOMP 1.2 does not define.
    server.send(
        0, QByteArray("MESSAGE\nsubscription:", 21) + id.toUtf8() + QByteArray("\nbad:\\t\n\nx\0", 11));
    server.send(0, "MESSAGE\nsubscription:" + id.toUtf8() + "\n\nno terminator");
    server.sendFrame(0, message(id, "throw"));
    server.sendFrame(0, message("sub-unknown", "stray"));
    server.sendFrame(0, message(id, "good"));
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList{"good"}, 5000);
    QVERIFY(client.isConnected());
    QCOMPARE(server.count(), 1);
    // The garbage, the bad escape and the missing terminator. The throwing handler and the stray
    // message were readable, so they do not count.
    QCOMPARE(capture.all().filter("could not be read").size(), 3);
    QVERIFY(capture.contains("handler broke"));
}

void TestStompClient::heartbeatsAreSentAndChecked()
{
    halvo::test::MessageCapture capture;
    FakeStompServer server;
    // The server offers a beat every 200 ms and asks for one every 20. STOMP takes the larger
    // value for each direction: the client sends every max(20, 20) = 20 ms and expects one every
    // max(40, 200) = 200 ms. The client's own beats therefore arrive well before it loses patience
    // with the silent server.
    server.connectedHeartbeat = "200,20";
    StompClientConfig config = quickConfig(server.url());
    config.outgoingHeartbeat = 20ms;
    config.incomingHeartbeat = 40ms;
    StompClient client(config);
    client.activate();
    // The count is tested first because at(0) is not range-checked.
    QTRY_VERIFY_WITH_TIMEOUT(server.count() >= 1 && server.at(0).heartbeats >= 2, 5000);
    QCOMPARE(server.framesOf(0, "CONNECT")[0].headerValue(u"heart-beat"), QString("20,40"));
    // The server says nothing: the client gives the connection up and opens a new one.
    QTRY_VERIFY_WITH_TIMEOUT(server.count() >= 2, 5000);
    QVERIFY(capture.contains("no heart-beat from the server"));
    QTRY_VERIFY_WITH_TIMEOUT(!server.framesOf(1, "CONNECT").isEmpty(), 5000);
}

void TestStompClient::activateWhileActiveReplacesTheConnection()
{
    FakeStompServer server;
    StompClient client(quickConfig(server.url()));
    QSignalSpy connected(&client, &StompClient::connected);
    client.activate();
    QVERIFY(connected.wait(5000));
    // Called during a live session: the old connection is ended with a DISCONNECT and a second one
    // is opened, without a deactivate() in between.
    client.activate();
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 5000);
    QCOMPARE(server.count(), 2);
    QCOMPARE(server.framesOf(0, "DISCONNECT").size(), 1);
    // Polled, since the closing handshake may finish after the new session is up. The fake sent no
    // receipt, so the close does not depend on one.
    QTRY_VERIFY_WITH_TIMEOUT(server.at(0).socket->state() == QAbstractSocket::UnconnectedState, 5000);
    QCOMPARE(server.at(1).socket->state(), QAbstractSocket::ConnectedState);
}

void TestStompClient::deactivateSendsDisconnectAndStays()
{
    FakeStompServer server;
    StompClient client(quickConfig(server.url()));
    const QString id = client.subscribe("/topic/x", [](const StompFrame &) {});
    QSignalSpy connected(&client, &StompClient::connected);
    QSignalSpy disconnected(&client, &StompClient::disconnected);
    client.activate();
    QVERIFY(connected.wait(5000));
    client.deactivate();
    QVERIFY(!client.isActive());
    // Both flags change at once, before the server has seen the DISCONNECT, and send() refuses
    // from then on.
    QVERIFY(!client.isConnected());
    QVERIFY(!client.send("/topic/x", "late"));
    QTRY_COMPARE_WITH_TIMEOUT(server.framesOf(0, "DISCONNECT").size(), 1, 5000);
    const QString receipt = server.framesOf(0, "DISCONNECT")[0].headerValue(u"receipt");
    // The receipt has to repeat the id from the DISCONNECT, so it can only be built after that
    // frame has arrived.
    server.sendFrame(0, StompFrame("RECEIPT", {{"receipt-id", receipt}}));
    QVERIFY(disconnected.wait(5000));
    // No reconnection while inactive (several reconnect delays).
    QTest::qWait(300);
    QCOMPARE(server.count(), 1);
    // The registration stays for the next activation.
    client.activate();
    // wait() needs a new emission, so the signal from the first activation does not satisfy it.
    QVERIFY(connected.wait(5000));
    QTRY_COMPARE_WITH_TIMEOUT(server.framesOf(1, "SUBSCRIBE").size(), 1, 5000);
    QCOMPARE(server.framesOf(1, "SUBSCRIBE")[0].headerValue(u"id"), id);
}

void TestStompClient::errorsAreReported()
{
    FakeStompServer server;
    StompClient client(quickConfig(server.url()));
    QSignalSpy connected(&client, &StompClient::connected);
    QSignalSpy stompError(&client, &StompClient::stompError);
    client.activate();
    QVERIFY(connected.wait(5000));
    server.sendFrame(0, StompFrame("ERROR", {{"message", "access refused"}}, "details"));
    QVERIFY(stompError.wait(5000));
    // First argument of the first emission: the whole ERROR frame, so a listener can read its body
    // as well as its headers.
    QCOMPARE(stompError[0][0].value<StompFrame>().body(), QByteArray("details"));

    // A server that is not there: errors, and attempts that go on.
    StompClient orphan(quickConfig(QUrl("ws://127.0.0.1:1/ws")));
    QSignalSpy socketError(&orphan, &StompClient::webSocketError);
    QSignalSpy connecting(&orphan, &StompClient::connecting);
    orphan.activate();
    QTRY_VERIFY_WITH_TIMEOUT(connecting.size() >= 3, 5000);
    // A third attempt starts only after two have failed, hence at least two errors.
    QVERIFY(socketError.size() >= 2);
    orphan.deactivate();
}

// Runs the tests on a QCoreApplication, which gives the sockets and timers an event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestStompClient)
#include "test_stompclient.moc"
