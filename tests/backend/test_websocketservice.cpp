// The real-time service without a broker: the topic registry before a connection, the skipped
// and failed connects, and the lifecycle mapping.

#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "backend/realtime/websocketservice.h"
#include "backend/securestore.h"
#include "domain/orderparties.h"

#include "awaittask.h"
#include "isolatedsettings.h"
#include "messagecapture.h"

#include <QTest>

using namespace halvo;

// Drives the process-wide WebSocketService through connect, socket error and disconnect against a
// local address where nothing is expected to listen, and reads the outcome from its flags and from
// captured log text. The service outlives each case, so init() hands LocalStorage an empty store
// and resets Environment, and cleanup() disconnects. A case that connects loads the environment
// first, stores a record if it wants one, and then awaits connect(). The capture is created before
// the call whose messages it checks.
class TestWebSocketService : public QObject {
    Q_OBJECT

    std::unique_ptr<test::IsolatedSettings> m_settings;
    // Shared with LocalStorage through setSecureStore(), so a case can plant a raw record beneath
    // it.
    std::shared_ptr<MemorySecureStore> m_store;

    WebSocketService &service() { return WebSocketService::instance(); }

    // Goes through saveAuthData(), so init() must have set the store before. The id "u1" is what
    // gives the topic "/topic/user_u1" after a connect.
    void storeRecord()
    {
        test::await(LocalStorage::saveAuthData(LoginResponse({.token = "a.b.c",
            .type = "Bearer",
            .refreshToken = "r",
            .id = "u1",
            .name = "N",
            .status = "ACTIVE"})));
    }

private slots:
    void initTestCase() { m_settings = std::make_unique<test::IsolatedSettings>(); }

    void init()
    {
        m_store = std::make_shared<MemorySecureStore>();
        LocalStorage::setSecureStore(m_store);
        Environment::reset();
    }

    void cleanup() { service().disconnect(); }

    void subscribingWithoutAClientRegistersNothing()
    {
        test::MessageCapture capture;
        // The log line appears even with no client, so the message alone proves no registration;
        // topics() and the answer to the unsubscribe do.
        service().subscribeToTopic("/topic/TRACK_a1", false, [](const LiveLocation &) {});
        QVERIFY(capture.contains("Subscribed to topic: /topic/TRACK_a1"));
        QVERIFY(service().topics().isEmpty());
        service().unsubscribeFromTopic("/topic/TRACK_a1");
        QVERIFY(capture.contains("Not subscribed to: /topic/TRACK_a1"));
    }

    void connectWithoutARecordIsSkipped()
    {
        // Both addresses are usable, which leaves the missing record as the only reason to skip.
        Environment::loadFromString("API_BASE_URL=http://127.0.0.1:9\nWEBSOCKET_URL=ws://127.0.0.1:9/ws");
        test::MessageCapture capture;
        test::await(service().connect());
        QVERIFY(capture.contains("WebSocket: No auth data found, skipping connection."));
        QVERIFY(!service().isConnected());
        QVERIFY(!service().hasClient());
    }

    void unreadableRecordIsSkipped()
    {
        Environment::loadFromString("API_BASE_URL=http://127.0.0.1:9\nWEBSOCKET_URL=ws://127.0.0.1:9/ws");
        // Written straight to the store, because saveAuthData() takes a whole LoginResponse and
        // this record holds a token and nothing else. It must end like a missing record, with the
        // same message and no exception.
        test::await(m_store->write(LocalStorage::kAuthData, R"({"token": "a.b.c"})"));
        test::MessageCapture capture;
        test::await(service().connect());
        QVERIFY(capture.contains("WebSocket: No auth data found, skipping connection."));
        QVERIFY(!service().hasClient());
    }

    void connectNeedsAWebSocketAddress_data()
    {
        QTest::addColumn<QString>("env");
        QTest::newRow("missing") << "API_BASE_URL=http://127.0.0.1:9";
        QTest::newRow("not a websocket address")
            << "API_BASE_URL=http://127.0.0.1:9\nWEBSOCKET_URL=http://x/ws";
    }
    void connectNeedsAWebSocketAddress()
    {
        QFETCH(QString, env);
        Environment::loadFromString(env);
        // Without a record connect() would return quietly, and the address would never be shown to
        // be the cause of the throw.
        storeRecord();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::await(service().connect()));
        QVERIFY(!service().hasClient());
        QVERIFY(!service().isConnected());
    }

    void connectedAtOnceThenClearedByASocketError()
    {
        Environment::loadFromString("API_BASE_URL=http://127.0.0.1:9\nWEBSOCKET_URL=ws://127.0.0.1:9/ws");
        storeRecord();
        test::MessageCapture capture;
        test::await(service().connect());
        // Before any session: the flag is set as soon as the client starts.
        QVERIFY(service().isConnected());
        QVERIFY(service().hasClient());
        QCOMPARE(service().userTopic(), QString("/topic/user_u1"));
        // The refusal arrives through the event loop, which this macro keeps running for up to 10
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!service().isConnected(), 10000);
        QVERIFY(capture.contains("WebSocket Error: "));
        // The client goes on trying; a disconnect stops it.
        QVERIFY(service().stompClient()->isActive());
        // Called here as well as in cleanup(), so that the cleared client and user topic can be
        // checked.
        service().disconnect();
        QVERIFY(!service().hasClient());
        QVERIFY(service().userTopic().isEmpty());
    }

    void lifecycleMapping_data()
    {
        QTest::addColumn<Qt::ApplicationState>("qt");
        QTest::addColumn<AppLifecycleState>("state");
        QTest::newRow("active") << Qt::ApplicationActive << AppLifecycleState::resumed;
        QTest::newRow("suspended") << Qt::ApplicationSuspended << AppLifecycleState::paused;
        QTest::newRow("inactive") << Qt::ApplicationInactive << AppLifecycleState::inactive;
        QTest::newRow("hidden") << Qt::ApplicationHidden << AppLifecycleState::hidden;
    }
    void lifecycleMapping()
    {
        QFETCH(Qt::ApplicationState, qt);
        QFETCH(AppLifecycleState, state);
        QCOMPARE(WebSocketService::lifecycleState(qt), state);
    }

    void otherStatesDoNothing()
    {
        test::MessageCapture capture;
        service().didChangeAppLifecycleState(AppLifecycleState::inactive);
        service().didChangeAppLifecycleState(AppLifecycleState::hidden);
        // Compares against all captured messages, so a log line of whatever level from either
        // state fails the case.
        QVERIFY(capture.all().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWebSocketService)
#include "test_websocketservice.moc"
