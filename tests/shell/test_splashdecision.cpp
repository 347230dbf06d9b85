/*
 * Runs the splash decision with the application's real services against a loopback backend and
 * checks where it sends the user. Each row seeds a token, a refresh token and an account record in
 * the store, then sets how the backend answers a renewal. checkLoginStatus() is awaited, and its
 * outcome is compared with the router's location, the logged line and the requests made.
 * Signed-out rows must leave the store empty, and a renewed session must have been stored. A last
 * test navigates elsewhere during a renewal and expects the late result to be dropped.
 */
#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/providercontainer.h"
#include "backend/realtime/websocketservice.h"
#include "backend/securestore.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/startup/splashdecision.h"
#include "shell/startup/splashservices.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QDateTime>
#include <QSettings>
#include <QtTest>
#include <nlohmann/json.hpp>

using namespace halvo;
using json = nlohmann::ordered_json;

namespace {

// Makes a token of three parts with only an expiry in its payload; the last part is fixed text,
// not a computed signature. With a ten-digit exp the payload is 18 bytes and the header 15, both
// multiples of three, so the base64 text has no padding.
QString jwt(qint64 exp)
{
    const QByteArray header = QByteArray("{\"alg\":\"HS256\"}").toBase64(QByteArray::Base64UrlEncoding);
    const QByteArray payload
        = QByteArray("{\"exp\":" + QByteArray::number(exp) + "}").toBase64(QByteArray::Base64UrlEncoding);
    return QString::fromLatin1(header + '.' + payload + ".c2ln");
}

const QString kRecord
    = QStringLiteral("{\"token\":\"t\",\"type\":\"Bearer\",\"refreshToken\":\"r\",\"id\":\"U1\","
                     "\"name\":\"Asha\",\"capabilities\":[],\"roles\":[\"LAB_ADMIN\"],"
                     "\"status\":\"ACTIVE\"}");

// The shape of a successful answer, shared by the routes below; failures are written out where
// they are used.
json envelope(const json &data)
{
    return {{"success", true}, {"message", "ok"}, {"data", data}};
}

json sessionRecord(const QString &token, const char *status = "ACTIVE", const char *entityId = "")
{
    json r = {{"token", token.toStdString()}, {"type", "Bearer"}, {"refreshToken", "r2"}, {"id", "U1"},
        {"name", "Asha"}, {"roles", {"LAB_ADMIN"}}, {"status", status}};
    // An empty id leaves both keys out instead of sending them blank. With "L1" the record names a
    // lab, which is where the expected location /labs/L1 comes from.
    if (*entityId) {
        r["entity"] = "LAB";
        r["entityId"] = entityId;
    }
    return r;
}

} // namespace

// Where the splash sends the user, from each state of the stored session, with the session
// service talking to the loopback backend.
class SplashDecisionTest : public QObject {
    Q_OBJECT

    // No broker: the real-time step of the continuation fails in the background only.
    test::LoopbackSession m_session{
        {.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws", .timeouts = std::chrono::milliseconds(2000)}};
    // Borrowed from m_session and fetched again in init() after each reset; neither is owned here.
    test::FakeBackend *m_server = nullptr;
    MemorySecureStore *m_store = nullptr;
    std::unique_ptr<ProviderContainer> m_container;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The session is reset first, then a new container replaces that of the previous row. The two
    // routes answer what a continued session asks for, so the outcome depends on the row's token,
    // record and renewal alone.
    void init()
    {
        m_session.reset();
        m_server = &m_session.server();
        m_store = &m_session.store();
        m_container = std::make_unique<ProviderContainer>();
        m_server->on("GET", "/user/app-config/v1/PROVIDER")
            .reply(200, envelope({{"endpoints", json::object()}}));
        m_server->on("GET", "/user/v1/capabilities").reply(200, envelope({{"capabilities", {"LAB:READ"}}}));
    }

    // The service is one object for the whole process, so a connection begun by one row is ended
    // before the next.
    void cleanup() { WebSocketService::instance().disconnect(); }

    void decision_data()
    {
        QTest::addColumn<QString>("token"); // "" none
        QTest::addColumn<QString>("refresh"); // "" none
        QTest::addColumn<QByteArray>("record"); // "" none; else the account status
        QTest::addColumn<int>("renewal"); // the server's answer: 200 with a record, 401, 0 down
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("renews");

        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString valid = jwt(now + 3600);
        const QString expired = jwt(now - 60);
        // Pins the limit: a token whose expiry equals the current second is already invalid. The
        // row holds however late it runs, since the clock can only move past that second.
        const QString atExpiry = jwt(now);
        QTest::newRow("no token") << ""
                                  << "r1" << QByteArray("ACTIVE") << 0 << "/login"
                                  << "token not found" << false;
        QTest::newRow("expired, no refresh token") << expired << "" << QByteArray("ACTIVE") << 0 << "/login"
                                                   << "Invalid token" << false;
        QTest::newRow("at its expiry, no refresh token")
            << atExpiry << "" << QByteArray("ACTIVE") << 0 << "/login"
            << "Invalid token" << false;
        QTest::newRow("malformed, no refresh token") << "abc"
                                                     << "" << QByteArray("ACTIVE") << 0 << "/login"
                                                     << "Invalid token" << false;
        // The old token is 60 seconds past its expiry, yet the user ends up in the lab, because
        // the refresh token buys a new session.
        QTest::newRow("expired, renewal accepted")
            << expired << "r1" << QByteArray("ACTIVE") << 200 << "/labs/L1"
            << "token refreshed" << true;
        QTest::newRow("expired, renewal refused")
            << expired << "r1" << QByteArray("ACTIVE") << 401 << "/login"
            << "token refresh failed" << true;
        QTest::newRow("expired, backend down") << expired << "r1" << QByteArray("ACTIVE") << 0 << "/login"
                                               << "token refresh failed" << true;
        QTest::newRow("valid") << valid << "r1" << QByteArray("ACTIVE") << 0 << "/labs/L1"
                               << "token is valid" << false;
        // A valid token is not enough to reach the lab: the status in the stored record diverts
        // the user to verification.
        QTest::newRow("valid, pending verification")
            << valid << "r1" << QByteArray("PENDING_VERIFICATION") << 0 << "/auth/verification"
            << "token is valid" << false;
        // Without a record there is nobody to continue as, so even a valid token ends at the
        // sign-in page.
        QTest::newRow("valid, no record") << valid << "r1" << QByteArray() << 0 << "/login"
                                          << "No user data found" << false;
    }

    void decision()
    {
        QFETCH(QString, token);
        QFETCH(QString, refresh);
        QFETCH(QByteArray, record);
        QFETCH(int, renewal);
        QFETCH(QString, location);
        QFETCH(QString, line);
        QFETCH(bool, renews);

        // An empty column means that the entry is absent, not stored as an empty text.
        if (!token.isEmpty())
            test::await(m_store->write(LocalStorage::kToken, token));
        if (!refresh.isEmpty())
            test::await(m_store->write(LocalStorage::kRefreshToken, refresh));
        if (!record.isEmpty()) {
            const json stored = sessionRecord(token, record.constData(), "L1");
            test::await(m_store->write(LocalStorage::kAuthData, QString::fromStdString(stored.dump())));
        }
        // Seeded so that the signed-out rows have stored capabilities to clear; the checks at the
        // end look for both keys.
        QSettings().setValue(LocalStorage::kUserCapabilities, "[]");
        QSettings().setValue("halvo_capabilities", "{\"capabilities\":[\"LAB:READ\"],\"roles\":[]}");
        // Two hours ahead, while the valid token of the rows has one, so the two cannot be
        // confused when the store is checked.
        const QString renewed = jwt(QDateTime::currentSecsSinceEpoch() + 7200);
        if (renewal == 200)
            m_server->on("POST", "/user/auth/v1/refresh-token")
                .reply(200, envelope(sessionRecord(renewed, "ACTIVE", "L1")));
        else if (renewal == 401)
            m_server->on("POST", "/user/auth/v1/refresh-token")
                .reply(401, {{"success", false}, {"message", "expired"}});
        else
            m_server->on("POST", "/user/auth/v1/refresh-token").drop();

        // A router of its own, starting at "/". The services and the decision must share it, since
        // the test reads the result from its location.
        Router router(RouteTable::standard());
        QCOMPARE(router.currentLocation(), "/");
        SplashDecision decision(applicationSplashServices(m_container.get(), &router), &router);

        // Has to exist before the decision runs, or the line it logs would be missed.
        test::MessageCapture capture;
        const SplashDecision::Outcome outcome = test::await(decision.checkLoginStatus());
        QCOMPARE(router.currentLocation(), location);
        QVERIFY2(capture.contains(line), qPrintable(capture.all().join('\n')));
        QList<QString> paths;
        for (const auto &request : m_server->requests())
            paths << request.path;
        // Checked both ways: rows with a valid token or without a refresh token must not ask for a
        // renewal at all.
        QCOMPARE(paths.contains("/user/auth/v1/refresh-token"), renews);

        const bool signedOut = location == QLatin1String("/login");
        // Verification counts as continued too; only the sign-in page means signed out.
        QCOMPARE(
            outcome, signedOut ? SplashDecision::Outcome::SignedOut : SplashDecision::Outcome::Continued);
        if (signedOut) {
            // The local sign-out runs on after the navigation.
            QTRY_VERIFY(m_store->entries().isEmpty());
            QTRY_VERIFY(!QSettings().contains("halvo_capabilities"));
            QVERIFY(!QSettings().contains(LocalStorage::kUserCapabilities));
            QVERIFY(!paths.contains("/user/auth/v1/logout"));
        } else if (renewal == 200) {
            // The renewed session was stored before the continuation read it.
            QCOMPARE(m_store->entries().value(LocalStorage::kToken), renewed);
            QCOMPARE(test::await(LocalStorage::getAuthData())->token, renewed);
        }
        // No token may appear in the log. Texts of up to three characters are skipped: an empty
        // one is contained in any text, and "r1" or "abc" could turn up by chance.
        for (const QString &secret : {token, refresh, renewed}) {
            if (secret.size() > 3)
                QVERIFY(!capture.all().join('\n').contains(secret));
        }
    }

    void dropsItsResultOnceTheSplashIsGone()
    {
        // Expired, with a refresh token at hand, so the decision has to wait for the backend; the
        // delay of 100 ms leaves room for the navigation below.
        test::await(m_store->write(LocalStorage::kToken, jwt(QDateTime::currentSecsSinceEpoch() - 60)));
        test::await(m_store->write(LocalStorage::kRefreshToken, "r1"));
        m_server->on("POST", "/user/auth/v1/refresh-token")
            .reply(401, {{"success", false}, {"message", "expired"}})
            .delay(100);
        Router router(RouteTable::standard());
        SplashDecision decision(applicationSplashServices(m_container.get(), &router), &router);
        // Started but not awaited yet, so that the next navigation comes while the renewal is
        // still open.
        auto running = decision.checkLoginStatus();
        // Another navigation reaches the router while the renewal runs.
        router.go("/signup");
        QCOMPARE(test::await(std::move(running)), SplashDecision::Outcome::Dropped);
        QCOMPARE(router.currentLocation(), "/signup");
        // The refusal would otherwise have signed the user out and emptied the store; a dropped
        // result leaves the session as it was.
        QVERIFY(m_store->entries().contains(LocalStorage::kRefreshToken));
    }
};

// No window is needed: the router and the services run on a core application alone.
QTEST_GUILESS_MAIN(SplashDecisionTest)
#include "test_splashdecision.moc"
