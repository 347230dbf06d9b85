// Sign-in, token renewal, the first route after sign-in and sign-out against the loopback backend.

#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/auth/authservice.h"
#include "backend/helpers/devicehelper.h"
#include "backend/localstorage.h"
#include "backend/navigator.h"
#include "backend/realtime/websocketservice.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSettings>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;
using json = nlohmann::ordered_json;

namespace {

// Records where the service sends the user.
class RecordingNavigator final : public Navigator {
public:
    QStringList gone;
    void go(const QString &location) override { gone << location; }
    // The prefix keeps a push apart from a go, so a test that expects "/login" fails if the page
    // was pushed.
    void push(const QString &location) override { gone << "push " + location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    // With nothing recorded the index is -1, for which value() returns an empty string instead of
    // failing.
    QString currentLocation() const override { return gone.value(gone.size() - 1); }
};

// The parameters are the parts that decide the landing route; the tokens match those that signIn()
// stores.
json record(const char *status = "ACTIVE", const char *entity = "lab", const char *entityId = "L1")
{
    return {{"token", "a.b.c"}, {"type", "Bearer"}, {"refreshToken", "r1"}, {"id", "u1"}, {"name", "Asha"},
        {"roles", {"LAB_ADMIN"}}, {"entity", entity}, {"entityId", entityId}, {"status", status}};
}

json envelope(const json &data)
{
    return {{"success", true}, {"message", "ok"}, {"data", data}};
}

} // namespace

// The session is declared first and therefore destroyed last, after the container and the
// navigator that the tests use with it.
class TestAuthService : public QObject {
    Q_OBJECT

    // No broker here: the real-time step fails to connect in the background only.
    test::LoopbackSession m_session{
        {.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws", .timeouts = std::chrono::milliseconds(2000)}};
    std::unique_ptr<ProviderContainer> m_container;
    RecordingNavigator m_navigator;

    // Each call builds a new service, so anything that must last between calls has to live in
    // storage or in the singletons. The temporary lives until the end of the full expression,
    // hence the await in the same statement: a task kept for later would outlive its service.
    AuthService service() { return AuthService(WebSocketService::instance()); }

    // Puts the signed-in state straight into storage without a request. Calling login() would not
    // do, because it stores nothing by itself.
    void signIn(const json &answer)
    {
        test::await(LocalStorage::saveAuthData(LoginResponse::fromJson(answer)));
        test::await(LocalStorage::saveToken("a.b.c"));
        test::await(LocalStorage::saveRefreshToken("r1"));
    }

private slots:
    void init()
    {
        m_session.reset();
        m_container = std::make_unique<ProviderContainer>();
        m_navigator.gone.clear();
    }

    // Qt runs this after a failed test too, so a connection attempt started by a redirect doesn't
    // carry over into the next test.
    void cleanup() { WebSocketService::instance().disconnect(); }

    void login_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("signed in") << 200 << QByteArray(envelope(record()).dump().c_str()) << "";
        // A 200 answer can still be a refusal: "success" decides, and the server's message reaches
        // the user.
        QTest::newRow("refused") << 200 << QByteArray(R"({"success": false, "message": "Bad credentials"})")
                                 << "Exception: Bad credentials";
        // Success without a record is an error as well, with a fixed text in place of the server's
        // "ok".
        QTest::newRow("no record") << 200 << QByteArray(R"({"success": true, "message": "ok", "data": null})")
                                   << "Exception: Error logging in!";
        // For an error status the message in the body, here "x", is not shown.
        QTest::newRow("server error")
            << 500 << QByteArray(R"({"success": false, "message": "x"})") << "Exception: Error posting data";
    }
    void login()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_session.server().on("POST", "/user/auth/v1/signin").replyRaw(status, body, "application/json");
        test::MessageCapture capture;
        try {
            const LoginResponse r = test::await(service().login("asha", "S3cret!pw"));
            // Reaching this line in a row that expects an error means that nothing was thrown, and
            // the check fails. In the other direction, an unexpected error is compared with the
            // empty text and fails in the handler.
            QVERIFY(error.isEmpty());
            QCOMPARE(r->id, QString("u1"));
        } catch (const ApiError &e) {
            QCOMPARE(e.text(), error);
        }
        const json sent = m_session.server().lastRequest().json();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // argument. An ordered_json compares its members in sequence, so the expected keys must
        // stand in the order in which they are sent.
        QVERIFY(sent == (json{{"username", "asha"}, {"password", "S3cret!pw"}, {"scope", "PROVIDER"}}));
        // Signing in only returns the record; saving it is left to the caller.
        QVERIFY(m_session.store().entries().isEmpty());
        // The password must not show up in any log line, in the failing rows as well as the good
        // one.
        for (const QString &line : capture.all())
            QVERIFY2(!line.contains("S3cret!pw"), qPrintable(line));
    }

    void refresh()
    {
        json renewed = record();
        renewed["token"] = "n.e.w";
        renewed["refreshToken"] = "r2";
        m_session.server().on("POST", "/user/auth/v1/refresh-token").reply(200, envelope(renewed));
        // A renewal has to replace the tokens in three places: the access token, the refresh token
        // and the token inside the stored record. If one were left behind, later requests and the
        // record would disagree.
        QVERIFY(test::await(service().refreshToken("r1")));
        QVERIFY(
            m_session.server().lastRequest().json() == (json{{"refreshToken", "r1"}, {"scope", "PROVIDER"}}));
        QCOMPARE(m_session.store().entries().value("token"), "n.e.w");
        QCOMPARE(m_session.store().entries().value("refresh_token"), "r2");
        QCOMPARE(test::await(LocalStorage::getAuthData())->token, QString("n.e.w"));

        test::MessageCapture capture;
        m_session.server()
            .on("POST", "/user/auth/v1/refresh-token")
            .reply(401, {{"success", false}, {"message", "expired"}});
        // A refused renewal is reported as false and a log line, not as an exception.
        QVERIFY(!test::await(service().refreshToken("r2")));
        QVERIFY(capture.contains("Refresh token failed: "));
    }

    void landing_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("entityId");
        QTest::addColumn<bool>("descriptor");
        QTest::addColumn<QString>("route");
        QTest::newRow("server's landing route")
            << QByteArray("ACTIVE") << QByteArray("L1") << true << "/orders";
        QTest::newRow("fallback to the entity")
            << QByteArray("ACTIVE") << QByteArray("L1") << false << "/labs/L1";
        QTest::newRow("no entity identifier")
            << QByteArray("ACTIVE") << QByteArray("") << false << "/dashboard";
        // The access answer offers "/orders" here too, but the pending status outranks it.
        QTest::newRow("verification first")
            << QByteArray("PENDING_VERIFICATION") << QByteArray("L1") << true << "/auth/verification";
    }
    void landing()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, entityId);
        QFETCH(bool, descriptor);
        QFETCH(QString, route);
        signIn(record(status.constData(), "lab", entityId.constData()));
        m_session.server()
            .on("GET", "/user/app-config/v1/PROVIDER")
            .reply(200, envelope({{"endpoints", json::object()}, {"serviceConfigs", {{"X", "1"}}}}));
        m_session.server()
            .on("GET", "/user/v1/capabilities")
            .reply(200, envelope({{"capabilities", {"LAB:READ"}}}));
        // Without this route the access request finds no descriptor, and the service falls back to
        // the stored record: entity "lab" with identifier "L1" gives "/labs/L1", and an empty
        // identifier gives "/dashboard".
        if (descriptor)
            m_session.server()
                .on("GET", "/user/v1/access")
                .reply(200,
                    envelope({{"landingRoute", "/orders"}, {"verticals", json::array()},
                        {"navigation", {{{"id", "n"}, {"label", "Orders"}, {"route", "/orders"}}}}}));
        test::await(service().redirectLoggedInUser(m_container.get(), &m_navigator));
        // Comparing the whole list also proves that there was exactly one navigation, made with
        // go().
        QCOMPARE(m_navigator.gone, QStringList{route});
        // The server's configuration is loaded in every row, even when the user is sent to
        // verification.
        QCOMPARE(AppConfig::instance().get("X"), QString("1"));
    }

    void landingWithTheBackendDown()
    {
        signIn(record());
        // None of the requests can succeed now, yet the user must still land somewhere, so the
        // route comes from the stored record alone.
        m_session.server().close();
        test::await(service().redirectLoggedInUser(m_container.get(), &m_navigator));
        QCOMPARE(m_navigator.gone, QStringList{"/labs/L1"});
    }

    void withoutARecordNothingHappens()
    {
        // Without a stored record the redirect throws before it navigates anywhere.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, test::await(service().redirectLoggedInUser(m_container.get(), &m_navigator)));
        QVERIFY(m_navigator.gone.isEmpty());
    }

    void logout_data()
    {
        QTest::addColumn<bool>("backendUp");
        QTest::newRow("backend up") << true;
        QTest::newRow("backend down") << false;
    }
    void logout()
    {
        QFETCH(bool, backendUp);
        signIn(record());
        LocalStorage::saveTheme(ThemeState::dark);
        // Read before signing out so that the same identifier can be expected afterwards: it
        // belongs to the device and not to the session.
        const QString device = test::await(DeviceHelper::getDeviceId());
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints", json::object()}}));
        QSettings().setValue("halvo_capabilities", R"({"capabilities":["LAB:READ"],"roles":[]})");
        // Fills the in-memory state too, so that the check for an empty state at the end means
        // something.
        m_container->read(authStateProvider)->setState(LoginResponse::fromJson(record()));
        m_session.server()
            .on("POST", "/user/auth/v1/logout")
            .reply(200, {{"success", true}, {"message", "bye"}});
        // The server is closed only after the set-up. Local data must be removed and the user sent
        // to "/login" even if the backend never hears of the sign-out.
        if (!backendUp)
            m_session.server().close();

        test::await(service().logout(m_container.get(), &m_navigator));
        QCOMPARE(m_navigator.gone, QStringList{"/login"});
        QVERIFY(m_session.store().entries().isEmpty());
        QVERIFY(!QSettings().contains("halvo_capabilities"));
        QCOMPARE(QSettings().value("app_configs").toString(), QString("{}"));
        // The theme is a preference of the device's user interface and survives, unlike the
        // session's data around it.
        QCOMPARE(test::await(LocalStorage::loadTheme()), ThemeState::dark);
        QCOMPARE(test::await(DeviceHelper::getDeviceId()), device);
        QVERIFY(!m_container->read(authStateProvider)->state());
        QVERIFY(!WebSocketService::instance().hasClient());
        // The sign-out call must be the last request; with the server closed there is none to look
        // at.
        if (backendUp)
            QCOMPARE(m_session.server().lastRequest().target(), "/user/auth/v1/logout");
    }
};

QTEST_GUILESS_MAIN(TestAuthService)
#include "test_authservice.moc"
