// The tracker in the real window against the demo world, with a real broker as the real-time
// channel: sign in, open the demo order's agent, see the arrival card, the marker move with a
// frame on the agent's topic, full screen on and off, and the topic left with the page, which full
// screen leaves by its own back button.

#include "backend/realtime/stompclient.h"
#include "backend/realtime/websocketservice.h"

#include "brokerenv.h"
#include "messagecapture.h"
#include "pageprobe.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

namespace {

// Drives the tracker page in a real window whose map scripts and map services come from the demo
// backend, while position frames go out through a second STOMP client on a real broker. The broker
// client and the window are started once and shared, as is the WebSocketService singleton; init()
// then gives each case a fresh page with two markers on its map. A published frame travels from
// m_writer through the broker to the service, then to the page's texts and the map's first marker.
// Nothing may be published before settled() confirms that the broker has the page's subscription.
const QString kTrack = QStringLiteral("/track/usr_ph_21/LAB_ORDER/LO-240301-0042");
// Ends in the same agent id as kTrack. Change the two together, or the waits on this topic no
// longer watch the page that was opened.
const QString kTopic = QStringLiteral("/topic/TRACK_usr_ph_21");

} // namespace

class TrackerFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString why;
        m_broker = test::readBrokerEnv(&why);
        if (!m_broker) {
            // Without broker settings the class is skipped, but it fails when CI is exactly
            // "true", so that an automated run can't pass with these cases left out.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL(qPrintable(why));
            QSKIP(qPrintable(why));
        }
        test::prepareViewTest();
        const QUrl broker = m_broker->url;
        // The settings come from a callback because they need the demo backend's base URL, which
        // the driver passes in. The broker's URL is captured by value, so the callback doesn't
        // depend on this function's locals.
        m_window = std::make_unique<
            test::WindowDriver>(QSize(1280, 800), [broker](const test::DemoBackend &demo) {
            return test::LoopbackOptions{.environment = "WEBSOCKET_URL=" + broker.toString()
                    + "\nGOOGLE_MAP_API_KEY=demo-maps-key\nTRACKER_MAP_ID=demo-tracker-map\nMAPS_SCRIPT_URL="
                    + demo.baseUrl() + "/maps/api/js\nMAPS_WEB_SERVICE_URL=" + demo.baseUrl()};
        });

        StompClientConfig config;
        config.url = m_broker->url;
        config.connectHeaders = {{"login", m_broker->login}, {"passcode", m_broker->passcode}};
        m_writer = std::make_unique<StompClient>(config);
        // The spy has to exist before activate(), or a connection made quickly would go unseen and
        // the wait would time out.
        QSignalSpy up(m_writer.get(), &StompClient::connected);
        m_writer->activate();
        QVERIFY(up.wait(15000));

        QVERIFY(m_window->start());
        QCOMPARE(Router::instance()->currentLocation(), orders());
    }

    // Qt Test calls this even when initTestCase() skipped or failed, so m_writer may still be null
    // here.
    void cleanupTestCase()
    {
        WebSocketService::instance().disconnect();
        if (m_writer)
            m_writer->deactivate();
    }

    // Each case pushes the tracker on the lab's orders and waits for its map's markers.
    void init()
    {
        QVERIFY(m_window->go(orders()));
        // An earlier case's tracker leaves the topic as it goes: push the next once it has.
        QTRY_VERIFY(!test::findItem(root(), "LocationTrackerScreen"));
        // The page's item and its topic go separately. If the old topic were still listed,
        // theMarkerFollowsTheTopic() could take it for the new page's subscription.
        QTRY_VERIFY_WITH_TIMEOUT(!WebSocketService::instance().topics().contains(kTopic), 10000);
        Router::instance()->push(kTrack);
        QVERIFY(m_window->item("LocationTrackerScreen"));
        // Looked up again for each case: the item belongs to the page just pushed, and the pointer
        // from the case before belongs to a page that is gone.
        m_map = m_window->item("trackerMap");
        QVERIFY(m_map);
        QVERIFY(m_window->item("trackerInfoCard"));
        // The probe can run before the maps script has defined __fakeMaps; it answers 0 then
        // instead of raising an error, and polling goes on until both markers exist.
        QCOMPARE(test::waitForPage(m_map, "return window.__fakeMaps ? __fakeMaps.markers.length : 0", "2"),
            QStringLiteral("2"));
    }

    void openTheTracker()
    {
        QCOMPARE(text("trackerTitle"), QStringLiteral("Track Location"));
        // The one wait in this case. The checks after it read their texts once, so they rely on
        // the distance and both positions being set by the time the duration shows.
        QTRY_COMPARE(text("trackerDuration"), QStringLiteral("19 mins"));
        QCOMPARE(text("trackerDistance"), QStringLiteral("Distance: 5.8 km"));
        QCOMPARE(text("trackerCurrent"), QStringLiteral("Current: 12.935200, 77.624500"));
        QCOMPARE(text("trackerDestination"), QStringLiteral("Destination: 12.971900, 77.641200"));
    }

    void theMarkerFollowsTheTopic()
    {
        // Three stages have to pass before a frame can arrive: the service lists the topic, its
        // connection is up, and the broker has taken the subscription. A topic doesn't keep frames
        // for late subscribers, so one published too early would be lost.
        QTRY_VERIFY_WITH_TIMEOUT(WebSocketService::instance().topics().contains(kTopic), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(WebSocketService::instance().isConnected(), 15000);
        QVERIFY(settled());
        QVERIFY(publish(kTopic, R"({"coords": {"latitude": 12.95, "longitude": 77.63, "heading": 20.0}})"));
        QTRY_COMPARE_WITH_TIMEOUT(
            text("trackerCurrent"), QStringLiteral("Current: 12.950000, 77.630000"), 10000);
        // Marker 0 is the one that follows the agent. The page's script runs apart from the QML
        // text checked above, so its position is polled as well, as the JSON array [12.95,77.63].
        const QString where = "var p = __fakeMaps.markers[0].getPosition(); return [p.lat(), p.lng()]";
        QCOMPARE(test::waitForPage(m_map, where, "[12.95,77.63]"), QStringLiteral("[12.95,77.63]"));
        // The route is asked for again from the new position.
        QTRY_COMPARE(text("trackerDistance"), QStringLiteral("Distance: 3.5 km"));
        // The new route takes the page from 5.8 km and 19 mins to 3.5 km and 12 mins. The distance
        // is waited for, and the duration is expected to have changed along with it.
        QCOMPARE(text("trackerDuration"), QStringLiteral("12 mins"));
    }

    void fullScreenOnAndOff()
    {
        QVERIFY(test::visibleItem(root(), "trackerAppBar"));
        QVERIFY(m_window->click("trackerFullScreenToggle"));
        // Asks for a visible item, not just an existing one, so the check holds whether the bar is
        // hidden or removed.
        QTRY_VERIFY(!test::visibleItem(root(), "trackerAppBar"));
        QQuickItem *floating = m_window->item("trackerFloatingToggle");
        QVERIFY(floating);
        QCOMPARE(floating->property("tooltip").toString(), QStringLiteral("Exit Full Screen"));
        // The bar's back button floats beside the toggle.
        QVERIFY(test::visibleItem(root(), "trackerFloatingBack"));
        QVERIFY(m_window->click(floating));
        QTRY_VERIFY(test::visibleItem(root(), "trackerAppBar"));
        QVERIFY(!test::visibleItem(root(), "trackerFloatingToggle"));
        QVERIFY(!test::visibleItem(root(), "trackerFloatingBack"));
    }

    // Left from full screen by its back button.
    void leavingUnsubscribes()
    {
        // Has to be in place before the page is left, since the message it looks for is logged
        // while the page goes.
        test::MessageCapture capture;
        QVERIFY(m_window->click("trackerFullScreenToggle"));
        QVERIFY(m_window->click("trackerFloatingBack"));
        QTRY_VERIFY(!test::visibleItem(root(), "LocationTrackerScreen"));
        QTRY_VERIFY(!WebSocketService::instance().topics().contains(kTopic));
        QVERIFY(capture.contains("Unsubscribed from: " + kTopic));
    }

private:
    QQuickItem *root() { return m_window->root(); }
    QString text(const QString &name) { return m_window->text(name); }
    static QString orders()
    {
        return QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId);
    }

    // Sends with a receipt header and returns true once the broker has answered within ten
    // seconds. This confirms the broker took the frame, not that the page has it, so callers still
    // wait for the page to change. If send() fails, the wait is skipped.
    bool publish(const QString &topic, const QByteArray &body)
    {
        QSignalSpy receipts(m_writer.get(), &StompClient::receipt);
        return m_writer->send(topic, body, {{"receipt", "w"}}) && receipts.wait(10000);
    }

    // Makes a round trip on the service's own connection. STOMP frames on one connection go in
    // order, so a receipt for this late frame means the broker has also received the SUBSCRIBE
    // frames sent before it. A receipt on m_writer would say nothing about them.
    static bool settled()
    {
        StompClient *client = WebSocketService::instance().stompClient();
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

    std::optional<test::BrokerEnv> m_broker;
    // Plays the agent's device: a connection separate from the service's, so that frames really
    // pass through the broker.
    std::unique_ptr<StompClient> m_writer;
    std::unique_ptr<test::WindowDriver> m_window;
    // Not owned; set by init() and valid while that case's tracker page is open.
    QQuickItem *m_map = nullptr;
};

HALVO_WEB_VIEW_TEST_MAIN(TrackerFlowTest)
#include "test_tracker_flow.moc"
