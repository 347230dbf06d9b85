// The real-time service against a real RabbitMQ with web-STOMP (the broker fixture of
// tests/support): the application's own bearer CONNECT, the user's topic, a tracking topic,
// a broker that goes away and comes back, pause and resume.

#include "backend/environment.h"
#include "backend/http/httplog.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "backend/realtime/notificationnotifier.h"
#include "backend/realtime/websocketservice.h"
#include "backend/securestore.h"
#include "domain/orderparties.h"

#include "awaittask.h"
#include "brokerenv.h"
#include "isolatedsettings.h"
#include "messagecapture.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using namespace std::chrono_literals;

namespace {

// Made for this run; the broker accepts any bearer through its default STOMP user.
const QString kToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXBheWxvYWQ.c2lnbmF0dXJlLXZhbHVl");
const QString kUser = QStringLiteral("u42");
// The topic the service is expected to derive from the id of the saved login; it has to change
// together with kUser.
const QString kUserTopic = QStringLiteral("/topic/user_u42");
const QString kTrackTopic = QStringLiteral("/topic/TRACK_agent7");
// A position the service accepts. trackingTopicGetsPositions() also sends one without speed and
// timestamp, which must be refused.
const QByteArray kFix
    = R"({"coords": {"latitude": 12.5, "longitude": 77.25, "speed": 1.0}, "timestamp": 1.7e12})";

} // namespace

// Two STOMP clients meet at the broker: the service under test, a single instance shared by the
// whole process, and m_writer, which publishes to it. Messages are seen through m_notifier or a
// topic callback. Tests open a session with connectAndSettle(), and cleanup() closes it, since the
// singleton would otherwise carry its topics into the next test.
class TestWebSocketBroker : public QObject {
    Q_OBJECT

    std::optional<test::BrokerEnv> m_broker;
    std::unique_ptr<test::IsolatedSettings> m_settings;
    std::shared_ptr<MemorySecureStore> m_store;
    // The service gets a plain pointer to it, so the notifier has to live until the last
    // disconnect in cleanupTestCase().
    std::unique_ptr<NotificationNotifier> m_notifier;
    // Has its own connection and login, so publishing does not depend on the state of the service.
    std::unique_ptr<StompClient> m_writer;

    WebSocketService &service() { return WebSocketService::instance(); }

    // A receipt for a frame sent after every SUBSCRIBE the service made so far: the broker has
    // handled them all.
    bool subscriptionsSettled()
    {
        // There is no client before the first connect or after a pause; that counts as not
        // settled.
        StompClient *client = service().stompClient();
        if (!client)
            return false;
        // The spy has to exist before the frame is sent, or a quick receipt would be missed.
        QSignalSpy receipts(client, &StompClient::receipt);
        return client->send("/topic/halvo_unused", "", {{"receipt", "settled"}}) && receipts.wait(10000);
    }

    // The receipt shows that the broker took the message, not that a subscriber got it. Callers
    // therefore still wait for the effect with a QTRY check.
    bool publish(const QString &topic, const QByteArray &body)
    {
        QSignalSpy receipts(m_writer.get(), &StompClient::receipt);
        return m_writer->send(topic, body, {{"receipt", "w"}}) && receipts.wait(10000);
    }

    void connectAndSettle()
    {
        // Created before connect(), so that no signal is lost. isConnected() must be true as soon
        // as connect() finishes, but the STOMP session opens later, and only then can the
        // subscriptions be settled. wait() needs a signal that arrives while it is waiting.
        QSignalSpy opened(&service(), &WebSocketService::sessionOpened);
        test::await(service().connect());
        QVERIFY(service().isConnected());
        QVERIFY(opened.wait(15000));
        QVERIFY(subscriptionsSettled());
    }

private slots:
    void initTestCase()
    {
        QString why;
        m_broker = test::readBrokerEnv(&why);
        if (!m_broker) {
            // Without a broker the whole class is skipped on a developer's machine, but on CI that
            // is a failure, so the tests cannot drop out of the run unnoticed.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL(qPrintable(why));
            QSKIP(qPrintable(why));
        }
        // Settings, secure store and environment are replaced before the login is saved, so that
        // saveAuthData() writes to the test's stores.
        m_settings = std::make_unique<test::IsolatedSettings>();
        m_store = std::make_shared<MemorySecureStore>();
        LocalStorage::setSecureStore(m_store);
        Environment::reset();
        Environment::loadFromString(
            "API_BASE_URL=http://127.0.0.1:9\nWEBSOCKET_URL=" + m_broker->url.toString());
        // The service reads its token and user id from this saved login, so it must be in place
        // before the first connect. The id "u42" leads to the topic "/topic/user_u42".
        test::await(LocalStorage::saveAuthData(LoginResponse({.token = kToken,
            .type = "Bearer",
            .refreshToken = "r",
            .id = kUser,
            .name = "Asha",
            .status = "ACTIVE"})));

        m_notifier = std::make_unique<NotificationNotifier>(1h);
        service().initialize(m_notifier.get());

        StompClientConfig config;
        config.url = m_broker->url;
        // The writer logs in with the broker's own name and passcode, while the service uses the
        // bearer token.
        config.connectHeaders = {{"login", m_broker->login}, {"passcode", m_broker->passcode}};
        // Lets the writer come back by itself after the broker restart, which
        // everyTopicComesBackAfterTheBrokerRestarts() waits for.
        config.reconnectDelay = 500ms;
        m_writer = std::make_unique<StompClient>(config);
        QSignalSpy up(m_writer.get(), &StompClient::connected);
        m_writer->activate();
        QVERIFY(up.wait(15000));
    }

    // Runs after each test. The notifier outlives the tests, and several of them count up to
    // exactly 1, so the shared "T"/"M" notification is taken out again. It is matched by content,
    // as the object passed is a new one; a test that publishes other text has to remove it itself.
    void cleanup()
    {
        service().disconnect();
        m_notifier->removeNotification(InAppNotification({.type = "INFO", .title = "T", .message = "M"}));
    }

    void cleanupTestCase()
    {
        service().disconnect();
        // The writer is null when initTestCase() skipped or failed before creating it, since this
        // function runs even then.
        if (m_writer)
            m_writer->deactivate();
    }

    void notificationsReachTheList()
    {
        // Starts before the connect, as the connection messages are checked too.
        test::MessageCapture capture;
        connectAndSettle();
        // Connecting alone subscribes to the user's topic; the test asks for none.
        QCOMPARE(service().topics(), QStringList{kUserTopic});

        // Two unusable messages go first, one that is not JSON and one without a type. When the
        // count then reaches 1 through the third, neither of them was added, and the service
        // survived both.
        QVERIFY(publish(kUserTopic, "not json"));
        QVERIFY(publish(kUserTopic, R"({"title": "no type"})"));
        QVERIFY(publish(kUserTopic, R"({"type": "INFO", "title": "T", "message": "M"})"));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifier->count(), 1, 10000);
        QCOMPARE(m_notifier->notifications().at(0)->title, QString("T"));
        QVERIFY(capture.contains("Connecting to WebSocket..."));
        QVERIFY(capture.contains("Connected to WebSocket"));
        QVERIFY(capture.contains("Error parsing notification: "));
        // Searches for one part of the token instead of the whole, so a line that prints the token
        // cut short around it is found as well.
        for (const QString &line : capture.all())
            QVERIFY2(!line.contains("c2VjcmV0LXBheWxvYWQ"), qPrintable(line));
    }

    // A notification's text may name a patient: it prints only where request bodies do.
    void notificationTextPrintsOnlyWithBodies_data()
    {
        QTest::addColumn<bool>("bodies");
        QTest::newRow("bodies off") << false;
        QTest::newRow("bodies on") << true;
    }

    void notificationTextPrintsOnlyWithBodies()
    {
        QFETCH(bool, bodies);
        // The accessor returns a const reference, but switching the category needs a mutable one.
        auto &category = const_cast<QLoggingCategory &>(http::bodyCategory());
        const bool before = category.isDebugEnabled();
        // The category is shared by the whole process. The guard puts its state back even when a
        // QVERIFY returns early.
        const auto restore = qScopeGuard([&category, before] {
            category.setEnabled(QtDebugMsg, before);
        });
        category.setEnabled(QtDebugMsg, bodies);
        test::MessageCapture capture;
        connectAndSettle();
        QVERIFY(publish(kUserTopic, R"({"type": "INFO", "title": "Report ready", "message": "Asha Rao"})"));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifier->count(), 1, 10000);
        // The arrival itself is logged in both rows; only the patient's name depends on the
        // switch.
        QVERIFY(capture.contains("Received in-app notification"));
        bool named = false;
        for (const QString &line : capture.all())
            named = named || line.contains("Asha Rao");
        QCOMPARE(named, bodies);
        // cleanup() removes only the "T"/"M" notification, so this one has to go here, or the next
        // row would start with a count of 1.
        m_notifier->removeNotification(
            InAppNotification({.type = "INFO", .title = "Report ready", .message = "Asha Rao"}));
    }

    void trackingTopicGetsPositions()
    {
        connectAndSettle();
        QList<LiveLocation> fixes;
        // The false asks for positions instead of notifications. The returned handle stands for
        // this one subscriber and is what unsubscribe() takes.
        const auto first = service().subscribeToTopic(kTrackTopic, false, [&](const LiveLocation &fix) {
            fixes << fix;
        });
        QVERIFY(first);
        test::MessageCapture capture;
        QList<LiveLocation> seconds;
        // A second subscriber joins the topic already held: both callbacks get each fix, and the
        // service logs that it was subscribed before.
        const auto second = service().subscribeToTopic(kTrackTopic, false, [&](const LiveLocation &fix) {
            seconds << fix;
        });
        QVERIFY(capture.contains("Already subscribed to: " + kTrackTopic));
        // A notification subscriber of a topic already held adds nothing.
        QVERIFY(!service().subscribeToTopic(kTrackTopic));
        QVERIFY(subscriptionsSettled());

        // Sent ahead of the good fix, so a count of 1 in both lists also shows that it reached
        // neither callback.
        QVERIFY(publish(kTrackTopic, R"({"coords": {"latitude": 12, "longitude": 77.25}})"));
        QVERIFY(publish(kTrackTopic, kFix));
        QTRY_COMPARE_WITH_TIMEOUT(fixes.size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(seconds.size(), 1, 10000);
        QCOMPARE(fixes[0]->latitude, 12.5);
        QCOMPARE(fixes[0]->speed, 1.0);
        QVERIFY(capture.contains("Error parsing tracking data: "));
        // Positions must not end up in the notification list.
        QCOMPARE(m_notifier->count(), 0);

        // The first subscriber going leaves the topic to the second.
        service().unsubscribe(first);
        QVERIFY(!capture.contains("Unsubscribed from: " + kTrackTopic));
        // The user's topic and the tracking topic, which is still held for the second subscriber.
        QCOMPARE(service().topics().size(), 2);
        QVERIFY(publish(kTrackTopic, kFix));
        QTRY_COMPARE_WITH_TIMEOUT(seconds.size(), 2, 10000);
        // The second callback has just received its second fix; the first stays at 1 because its
        // subscriber has left.
        QCOMPARE(fixes.size(), 1);

        // With the last subscriber gone the topic itself is given up, and only now is that logged.
        service().unsubscribe(second);
        QVERIFY(capture.contains("Unsubscribed from: " + kTrackTopic));
        QCOMPARE(service().topics(), QStringList{kUserTopic});
        service().subscribeToTopic(kTrackTopic, false, [](const LiveLocation &) {});
        // Drops the topic by name, without the handle that subscribeToTopic() returned.
        service().unsubscribeFromTopic(kTrackTopic);
        QCOMPARE(service().topics(), QStringList{kUserTopic});
    }

    void everyTopicComesBackAfterTheBrokerRestarts()
    {
        connectAndSettle();
        QList<LiveLocation> fixes;
        service().subscribeToTopic(kTrackTopic, false, [&](const LiveLocation &fix) {
            fixes << fix;
        });
        QVERIFY(subscriptionsSettled());
        // Both spies are in place before the broker stops, so a reconnect cannot slip past them.
        QSignalSpy opened(&service(), &WebSocketService::sessionOpened);
        QSignalSpy writerUp(m_writer.get(), &StompClient::connected);

        QVERIFY(m_broker->run("stop_app"));
        // Waits until the service has noticed the loss. Otherwise the old connection could still
        // pass for the new one in the checks after the restart.
        QTRY_VERIFY_WITH_TIMEOUT(!service().stompClient()->isConnected(), 15000);
        QVERIFY(m_broker->run("start_app"));
        // The service and the writer reconnect independently, and publishing needs both of them
        // back.
        QTRY_VERIFY_WITH_TIMEOUT(opened.size() >= 1 && m_writer->isConnected(), 30000);
        QVERIFY(service().isConnected());
        // A message published before the broker has handled the new subscriptions would reach no
        // one, so this comes before the publishing.
        QVERIFY(subscriptionsSettled());

        QVERIFY(publish(kTrackTopic, kFix));
        QVERIFY(publish(kUserTopic, R"({"type": "INFO", "title": "T", "message": "M"})"));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifier->count(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(fixes.size(), 1, 10000);
        QCOMPARE(service().topics().size(), 2);
    }

    void pauseAndResume()
    {
        connectAndSettle();
        service().subscribeToTopic(kTrackTopic, false, [](const LiveLocation &) {});
        test::MessageCapture capture;
        // The checks that follow do not wait: a pause has to close the connection, drop the client
        // and clear the topics before the call returns.
        service().didChangeAppLifecycleState(AppLifecycleState::paused);
        QVERIFY(capture.contains("App Paused: Disconnecting WebSocket..."));
        QVERIFY(!service().isConnected());
        QVERIFY(!service().hasClient());
        QVERIFY(service().topics().isEmpty());

        QSignalSpy opened(&service(), &WebSocketService::sessionOpened);
        service().didChangeAppLifecycleState(AppLifecycleState::resumed);
        QVERIFY(capture.contains("WebSocket not connected, reconnecting..."));
        // Unlike the pause, the reconnect goes on after the call returns, so its end has to be
        // waited for.
        QVERIFY(opened.wait(15000));
        // A pause forgets the tracker's topic; only the user's comes back.
        QCOMPARE(service().topics(), QStringList{kUserTopic});
        QVERIFY(subscriptionsSettled());
        QVERIFY(publish(kUserTopic, R"({"type": "INFO", "title": "T", "message": "M"})"));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifier->count(), 1, 10000);

        // Resumed while connected: nothing to do.
        capture.clear();
        // The capture was cleared just above because it still held the reconnect message of the
        // first resume.
        service().didChangeAppLifecycleState(AppLifecycleState::resumed);
        QVERIFY(!capture.contains("WebSocket not connected, reconnecting..."));
    }

    // Calls connect() a second time without a disconnect in between. Here the tracking topic and
    // its callback carry over to the new client, whereas a pause forgets them.
    void connectAgainReplacesTheClient()
    {
        connectAndSettle();
        QList<LiveLocation> fixes;
        service().subscribeToTopic(kTrackTopic, false, [&](const LiveLocation &fix) {
            fixes << fix;
        });
        // A QPointer turns null when its object is deleted, so the checks below accept an old
        // client that is gone as well as one that is merely inactive.
        QPointer<StompClient> first = service().stompClient();
        connectAndSettle();
        QVERIFY(service().stompClient() != first.data());
        QVERIFY(!first || !first->isActive());
        QVERIFY(publish(kTrackTopic, kFix));
        QVERIFY(publish(kUserTopic, R"({"type": "INFO", "title": "T", "message": "M"})"));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifier->count(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(fixes.size(), 1, 10000);
        // One subscription per topic on the new client.
        QStringList destinations = service().stompClient()->destinations();
        // The order of the destinations does not matter, so they are sorted first. "T" sorts
        // before "u", which puts the tracking topic ahead of the user's; a topic subscribed twice
        // would make the list longer.
        destinations.sort();
        QCOMPARE(destinations, (QStringList{kTrackTopic, kUserTopic}));
    }
};

QTEST_GUILESS_MAIN(TestWebSocketBroker)
#include "test_websocketbroker.moc"
