// The tracker on the real-time channel of a real RabbitMQ with web-STOMP (the broker fixture of
// tests/support): it connects when the service is down, frames on the agent's topic reach its
// state, and leaving unsubscribes.

#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "backend/realtime/notificationnotifier.h"
#include "backend/realtime/websocketservice.h"
#include "tracking/locationtrackerscreenstate.h"

#include "awaittask.h"
#include "brokerenv.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using namespace std::chrono_literals;

namespace {

// Tests LocationTrackerScreenState without a window, against WebSocketService and a real broker. A
// state subscribes to its agent's topic in start() and gives it up when it is destroyed; between
// the two, frames published by m_writer change its texts and map location. The service is a
// singleton whose connection outlives each case, and the first case relies on finding it down.
// Checks that something did not happen come after settled(), a round trip on the service's
// connection.
const QString kTopic = QStringLiteral("/topic/TRACK_agent9");

} // namespace

class TestTrackerBroker : public QObject {
    Q_OBJECT

    std::optional<test::BrokerEnv> m_broker;
    std::unique_ptr<test::LoopbackSession> m_session;
    // The service is handed a raw pointer to this in initTestCase(), so it has to outlive the
    // service's use of it; cleanupTestCase() disconnects before the members are destroyed.
    std::unique_ptr<NotificationNotifier> m_notifier;
    std::unique_ptr<StompClient> m_writer;

    // True when the frame was sent and a receipt came within ten seconds. The spy is made before
    // sending so that a quick receipt isn't missed. Delivery to the subscriber comes separately,
    // which is why callers go on to wait for the state's text.
    bool publish(const QString &topic, const QByteArray &body)
    {
        QSignalSpy receipts(m_writer.get(), &StompClient::receipt);
        return m_writer->send(topic, body, {{"receipt", "w"}}) && receipts.wait(10000);
    }

    // A receipt for a frame sent after the service's SUBSCRIBE frames: the broker has them all.
    static bool settled()
    {
        StompClient *client = WebSocketService::instance().stompClient();
        // The service may have no client yet; that counts as not settled, as does a client that
        // isn't connected within 15 seconds.
        if (!client
            || !QTest::qWaitFor(
                [client] {
                    return client->isConnected();
                },
                15000))
            return false;
        QSignalSpy receipts(client, &StompClient::receipt);
        return client->send("/topic/halvo_unused", "", {{"receipt", "settled"}}) && receipts.wait(10000);
    }

private slots:
    void initTestCase()
    {
        QString why;
        m_broker = test::readBrokerEnv(&why);
        if (!m_broker) {
            // A missing broker is a plain skip on a developer's machine but a failure where CI is
            // "true", so that the cases can't drop out unnoticed.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL(qPrintable(why));
            QSKIP(qPrintable(why));
        }
        m_session = std::make_unique<test::LoopbackSession>(
            test::LoopbackOptions{.environment = "WEBSOCKET_URL=" + m_broker->url.toString()});
        // The signed-in user is u1 while the cases track agent9, so the topic has to come from the
        // state's user id and not from the session.
        m_session->storeRecord(LoginResponse(
            {.token = "tok-tracker", .type = "Bearer", .refreshToken = "r", .id = "u1", .name = "Asha"}));
        m_notifier = std::make_unique<NotificationNotifier>(1h);
        WebSocketService::instance().initialize(m_notifier.get());

        StompClientConfig config;
        config.url = m_broker->url;
        config.connectHeaders = {{"login", m_broker->login}, {"passcode", m_broker->passcode}};
        m_writer = std::make_unique<StompClient>(config);
        QSignalSpy up(m_writer.get(), &StompClient::connected);
        m_writer->activate();
        QVERIFY(up.wait(15000));
    }

    void cleanupTestCase()
    {
        WebSocketService::instance().disconnect();
        if (m_writer)
            m_writer->deactivate();
    }

    void framesReachTheStateAndLeavingUnsubscribes()
    {
        // Holds because this case is declared first and Qt Test runs cases in that order:
        // initialize() alone leaves the service down, and start() below has to bring it up. A case
        // placed before this one that connects would break it.
        QVERIFY(!WebSocketService::instance().isConnected());
        auto state = std::make_unique<LocationTrackerScreenState>();
        state->setUserId(QStringLiteral("agent9"));
        state->setEntity(QStringLiteral("USER"));
        state->setEntityId(QStringLiteral("x"));
        state->start();
        QTRY_VERIFY_WITH_TIMEOUT(state->isTracking(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(WebSocketService::instance().isConnected(), 15000);
        QVERIFY(WebSocketService::instance().topics().contains(kTopic));
        QVERIFY(settled());

        QVERIFY(publish(kTopic, R"({"coords": {"latitude": 12.5, "longitude": 77.25, "heading": 90.0}})"));
        QTRY_VERIFY_WITH_TIMEOUT(state->hasLocation(), 10000);
        QCOMPARE(state->currentText(), QStringLiteral("Current: 12.500000, 77.250000"));
        QCOMPARE(state->mapLocation().heading, 90.0);
        // This frame has no heading, and its position must still be taken. Its coordinates differ
        // from the first frame's, so the wait can't be met by the old text.
        QVERIFY(publish(kTopic, R"({"coords": {"latitude": 12.75, "longitude": 77.5}})"));
        QTRY_COMPARE_WITH_TIMEOUT(
            state->currentText(), QStringLiteral("Current: 12.750000, 77.500000"), 10000);

        test::MessageCapture capture;
        // Destroying the state is what unsubscribes. It happens within this call, so the two
        // checks after it need no wait.
        state.reset();
        QVERIFY(capture.contains("Unsubscribed from: " + kTopic));
        QVERIFY(!WebSocketService::instance().topics().contains(kTopic));
        // Makes sure the broker has the UNSUBSCRIBE before the next frame is published, or that
        // frame could still be delivered.
        QVERIFY(settled());
        // Nothing is handled for the page that went away.
        QVERIFY(publish(kTopic, R"({"coords": {"latitude": 1.5, "longitude": 2.5}})"));
        // No value can be compared, as the state is gone. The round trip gives a stray frame time
        // to arrive, and passes if the process and the connection are still working afterwards.
        QVERIFY(settled());
    }

    // A tracker closed and opened again at once for the same agent: the new page keeps the
    // agent's positions whether the old page leaves before or after the new one subscribes.
    void reopenedTrackerKeepsPositions_data()
    {
        QTest::addColumn<bool>("oldLeavesFirst");
        QTest::newRow("old page leaves after the new one subscribed") << false;
        QTest::newRow("old page leaves first") << true;
    }
    // With false, both states hold the same topic for a while and the old one's leaving must not
    // take it from the other. With true, the topic is given up and then subscribed again. Either
    // way the reopened state must show the next frame, 13.25, 77.5.
    void reopenedTrackerKeepsPositions()
    {
        QFETCH(bool, oldLeavesFirst);
        // Returns a state that is set up but not started, so that the case decides when each one
        // subscribes.
        const auto tracker = [] {
            auto state = std::make_unique<LocationTrackerScreenState>();
            state->setUserId(QStringLiteral("agent9"));
            state->setEntity(QStringLiteral("USER"));
            state->setEntityId(QStringLiteral("x"));
            return state;
        };
        auto old = tracker();
        old->start();
        QTRY_VERIFY_WITH_TIMEOUT(old->isTracking(), 15000);
        auto reopened = tracker();
        if (oldLeavesFirst)
            old.reset();
        reopened->start();
        QTRY_VERIFY_WITH_TIMEOUT(reopened->isTracking(), 15000);
        // In the row where the old page leaves first, the pointer is already null and this does
        // nothing.
        old.reset();
        QVERIFY(WebSocketService::instance().topics().contains(kTopic));
        QVERIFY(settled());
        QVERIFY(publish(kTopic, R"({"coords": {"latitude": 13.25, "longitude": 77.5}})"));
        QTRY_COMPARE_WITH_TIMEOUT(
            reopened->currentText(), QStringLiteral("Current: 13.250000, 77.500000"), 10000);
        reopened.reset();
        // With the last state for the agent gone, the topic has to go too; a miscounted holder
        // would leave it listed here.
        QVERIFY(!WebSocketService::instance().topics().contains(kTopic));
    }

    // A user id that would name other topics is never subscribed.
    void wildcardUserIdsAreRefused()
    {
        LocationTrackerScreenState state;
        state.setUserId(QStringLiteral("*"));
        state.setEntity(QStringLiteral("USER"));
        state.start();
        // The checks below are for absence, so they mean something only once the connection is up
        // and a round trip has given a subscription time to show.
        QTRY_VERIFY_WITH_TIMEOUT(WebSocketService::instance().isConnected(), 15000);
        QVERIFY(settled());
        QVERIFY(!state.isTracking());
        // Compares the prefix rather than one full name, so a subscription is caught in whatever
        // form the id was put into it. It also fails if an earlier case left its topic behind, and
        // prints the topic found.
        for (const QString &topic : WebSocketService::instance().topics())
            QVERIFY2(!topic.startsWith("/topic/TRACK_"), qPrintable(topic));
    }
};

QTEST_MAIN(TestTrackerBroker)
#include "test_trackerbroker.moc"
