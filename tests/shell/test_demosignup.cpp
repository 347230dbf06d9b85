// The demo world's registration and identity verification through the real clients: a new
// account signs in at once, its e-mail and mobile codes count attempts and resends, a card locks
// at no attempts left, and with nothing pending the account is active and lands on the dashboard.

#include "backend/api/dashboardapi.h"
#include "backend/api/userapi.h"
#include "backend/auth/authservice.h"
#include "backend/localstorage.h"
#include "backend/realtime/websocketservice.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "secretscan.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::DemoBackend;

namespace {

// The spaces at both ends belong to the password. Signing in without them has to fail, which shows
// that nothing trims it on the way.
const QString kPassword = QStringLiteral(" Join-Demo-7 ");

// Only the e-mail differs between accounts. The two names come back joined as the user's name, and
// the company name returns as the provider name on the dashboard, so changing them here changes
// those checks too.
Json registration(const char *email)
{
    return {{"firstName", "Meera"}, {"lastName", "Iyer"}, {"email", email}, {"phone", "9845012345"},
        {"companyName", "Iyer Labs"}, {"password", kPassword.toStdString()}};
}

// A missing key or a value that is not a string throws here, so a gap in the fixture cannot pass
// as an empty text.
QString text(const Json &account, const char *key)
{
    return QString::fromStdString(account.at(key).get<std::string>());
}

} // namespace

// The slots share one session and one demo backend, so every registration that should succeed uses
// an e-mail of its own. The expected messages, codes and limits are read from the account fixture,
// which lets them change there without touching the tests.
class DemoSignupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The fixture has to be loaded here, because Qt Test calls initTestCase before any _data
        // slot and registrationIsChecked_data already reads its messages.
        m_account = DemoBackend::demoFixture(QStringLiteral("account.json"));
        test::registerSecret(text(m_account, "demoVerificationCode"));
        test::registerSecret(kPassword.trimmed());
        test::registerSecret(QStringLiteral("Iyer-Labs-9!"));
        m_session.useBaseUrl(m_demo.baseUrl());
        m_session.useEndpoints(DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
    }

    void registrationIsChecked_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // The first name holds a single space, so it is blank without being empty and must still
        // be refused.
        QTest::newRow("blank first name")
            << QByteArray(R"({"firstName":" ","lastName":"","email":"a@b.co","phone":"9845012345",)"
                          R"("companyName":"","password":"Abcdef1!"})")
            << text(m_account.at("messages"), "badRegistration");
        // The capitals are deliberate: an address that differs from a registered one only in case
        // counts as taken.
        QTest::newRow("the demo account's e-mail")
            << QByteArray(R"({"firstName":"A","lastName":"","email":"DEMO.ADMIN@sunrise-diagnostics.test",)"
                          R"("phone":"9845012345","companyName":"","password":"Abcdef1!"})")
            << text(m_account.at("messages"), "emailTaken");
        QTest::newRow("not JSON") << QByteArray("x") << QStringLiteral("Error posting data");
    }

    void registrationIsChecked()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // With the last argument false, text that does not parse gives a discarded value instead
        // of an exception. The test then sends the JSON string "x", which is valid JSON but no
        // object, and expects the client's general message rather than one from the fixture.
        const Json json = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
        const ApiResponse<User> answer
            = test::await(UserApi().signup(json.is_discarded() ? Json("x") : json));
        QVERIFY(!answer.success);
        QCOMPARE(answer.message, message);
    }

    // Registered, the account signs in, lists its two sign-up codes and spends its attempts and
    // resends; the demo code clears each; with none left it is active and lands on the dashboard.
    void registerVerifyAndSignIn()
    {
        UserApi api;
        const ApiResponse<User> created = test::await(api.signup(registration("meera@iyer-labs.test")));
        QVERIFY2(created.success, qPrintable(created.message));
        QCOMPARE(created.message, text(m_account.at("messages"), "registered"));
        QCOMPARE((*created.data)->status.value_or(QString()), QStringLiteral("PENDING_VERIFICATION"));
        QCOMPARE((*created.data)->name.value_or(QString()), QStringLiteral("Meera Iyer"));
        const QString userId = (*created.data)->id;

        // The same address in other capitals has to be refused, and the first account stays usable
        // afterwards.
        const ApiResponse<User> again = test::await(api.signup(registration("MEERA@iyer-labs.test")));
        QVERIFY(!again.success);
        QCOMPARE(again.message, text(m_account.at("messages"), "emailTaken"));

        // The same password without its outer spaces is refused, and login reports that by
        // throwing.
        QVERIFY_THROWS_EXCEPTION(std::exception, signIn("meera@iyer-labs.test", "Join-Demo-7"));
        const LoginResponse pending = signIn("Meera@Iyer-Labs.test", kPassword);
        QCOMPARE(pending->id, userId);
        QCOMPARE(pending->status, QStringLiteral("PENDING_VERIFICATION"));

        // The order matters from here on: the e-mail card is first and the mobile card second, and
        // later checks pick them by index. The size is checked before the list is indexed.
        QList<Verification> list = test::await(api.getPendingVerifications(userId, QStringLiteral("SIGNUP")));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0]->verificationMode->value, QStringLiteral("EMAIL"));
        QCOMPARE(list[1]->verificationMode->value, QStringLiteral("MOBILE"));
        QCOMPARE(list[0]->remainingAttempt, m_account.at("verificationAttempts").get<qint64>());
        QCOMPARE(list[0]->remainingResendAttempt, m_account.at("verificationResends").get<qint64>());
        // Cards are listed by purpose, so the open sign-up codes must not show up as a password
        // reset.
        QVERIFY(test::await(api.getPendingVerifications(userId, QStringLiteral("PASSWORD_RESET"))).isEmpty());

        // A wrong code costs an attempt; a resend costs a resend until none are left.
        QCOMPARE(verify(userId, "EMAIL", "000000").message, text(m_account.at("messages"), "codeRefused"));
        // The loop counts down from the list fetched before any resend. With a limit of 2, for
        // example, two resends succeed and the third, made after the loop, is refused.
        for (qint64 i = list[0]->remainingResendAttempt; i > 0; --i)
            QVERIFY(test::await(api.resendVerification(userId, "EMAIL", "SIGNUP")).success);
        const ApiResponse<Json> noMore = test::await(api.resendVerification(userId, "EMAIL", "SIGNUP"));
        QVERIFY(!noMore.success);
        QCOMPARE(noMore.message, text(m_account.at("messages"), "noResends"));
        list = test::await(api.getPendingVerifications(userId, QStringLiteral("SIGNUP")));
        // Resending does not give back the attempt lost to the wrong code. The mobile card keeps
        // all its resends, since each card counts for itself.
        QCOMPARE(list[0]->remainingAttempt, m_account.at("verificationAttempts").get<qint64>() - 1);
        QCOMPARE(list[0]->remainingResendAttempt, qint64(0));
        QCOMPARE(list[1]->remainingResendAttempt, m_account.at("verificationResends").get<qint64>());

        const QString code = text(m_account, "demoVerificationCode");
        // With no resends left the right code still works, because resends and attempts are
        // separate limits. The cleared card leaves the list, so only the mobile one remains and
        // the account is still pending.
        QVERIFY(verify(userId, "EMAIL", code).success);
        QCOMPARE(test::await(api.getPendingVerifications(userId, QStringLiteral("SIGNUP"))).size(), 1);
        QCOMPARE(signIn("meera@iyer-labs.test", kPassword)->status, QStringLiteral("PENDING_VERIFICATION"));
        const ApiResponse<Json> done = verify(userId, "MOBILE", code);
        QVERIFY(done.success);
        QCOMPARE(done.message, text(m_account.at("messages"), "codeVerified"));
        QVERIFY(test::await(api.getPendingVerifications(userId, QStringLiteral("SIGNUP"))).isEmpty());
        // A code works once: sent again after its card is cleared, it is answered as having
        // nothing pending.
        QCOMPARE(verify(userId, "MOBILE", code).message, text(m_account.at("messages"), "noPending"));

        // Active now: a new provider without a lab lands on the dashboard, and its session renews.
        const LoginResponse active = signIn("meera@iyer-labs.test", kPassword);
        QCOMPARE(active->status, QStringLiteral("ACTIVE"));
        QVERIFY(!active->entityId);
        // The calls below name no user, so the token has to be stored before them for their
        // answers to be about this account.
        test::await(LocalStorage::saveToken(active->token));
        const ApiResponse<AccessDescriptor> access = test::await(api.getAccessDescriptor());
        QVERIFY(access.success);
        QCOMPARE((*access.data)->landingRoute.value_or(QString()), QStringLiteral("/dashboard"));
        for (const NavItem &item : (*access.data)->navigation)
            QVERIFY(!item->entityId);
        const ProviderDashboardData dashboard = test::await(DashboardApi().getProviderDashboardData());
        QCOMPARE(dashboard->providerName.value_or(QString()), QStringLiteral("Iyer Labs"));
        // The lists have to be present and empty, not absent. In the same way the total falls back
        // to -1, so a missing total fails instead of passing as 0.
        QVERIFY(dashboard->businesses && dashboard->businesses->size() == 0);
        QVERIFY(dashboard->labPipeline && dashboard->labPipeline->size() == 0);
        QCOMPARE(dashboard->totalPipelineOrders.value_or(-1), qint64(0));
        QVERIFY(test::await(AuthService(WebSocketService::instance()).refreshToken(active->refreshToken)));
        QCOMPARE(test::await(LocalStorage::getUserId()), userId);

        // A password change of the signed-in account is its own.
        QVERIFY(test::await(api.updatePassword(QStringLiteral("Iyer-Labs-9!"))).success);
        QCOMPARE(signIn("meera@iyer-labs.test", QStringLiteral("Iyer-Labs-9!"))->id, userId);
        QVERIFY_THROWS_EXCEPTION(std::exception, signIn("meera@iyer-labs.test", kPassword));

        // The demo account is as it was.
        const test::DemoAccount demo = DemoBackend::account();
        QCOMPARE(signIn(demo.username, demo.password)->entityId.value_or(QString()), demo.labId);
    }

    // Wrong codes lock a card at no attempts left; then even the demo code is refused.
    void cardLocksAtNoAttempts()
    {
        UserApi api;
        const ApiResponse<User> created = test::await(api.signup(registration("lock@iyer-labs.test")));
        QVERIFY(created.success);
        const QString userId = (*created.data)->id;
        const qint64 attempts = m_account.at("verificationAttempts").get<qint64>();
        // The loop spends exactly the number of attempts the fixture allows, all on the mobile
        // card. The e-mail card must stay open, and once locked the mobile card refuses resends as
        // well as the right code.
        for (qint64 i = 0; i < attempts; ++i)
            QVERIFY(!verify(userId, "MOBILE", "111111").success);
        const QList<Verification> list
            = test::await(api.getPendingVerifications(userId, QStringLiteral("SIGNUP")));
        QVERIFY(list[1]->attemptExceeded);
        QCOMPARE(list[1]->remainingAttempt, qint64(0));
        QVERIFY(!list[0]->attemptExceeded);
        const ApiResponse<Json> locked = verify(userId, "MOBILE", text(m_account, "demoVerificationCode"));
        QVERIFY(!locked.success);
        QCOMPARE(locked.message, text(m_account.at("messages"), "locked"));
        QVERIFY(!test::await(api.resendVerification(userId, "MOBILE", "SIGNUP")).success);
    }

private:
    // A refused sign-in comes out of await as an exception, which the tests for wrong passwords
    // rely on.
    static LoginResponse signIn(const QString &name, const QString &password)
    {
        return test::await(AuthService(WebSocketService::instance()).login(name, password));
    }

    // A refused code does not throw: it comes back with success false and a message, so callers
    // have to check the answer themselves.
    static ApiResponse<Json> verify(const QString &userId, const QString &mode, const QString &code)
    {
        return test::await(UserApi().verifyCode(code, userId, mode, QStringLiteral("SIGNUP")));
    }

    // Members are built in this order and destroyed in reverse, so the session is set up before
    // the demo backend and outlives it.
    test::LoopbackSession m_session{test::LoopbackOptions{
        .environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws", .timeouts = std::chrono::seconds(3)}};
    DemoBackend m_demo;
    Json m_account;
};

QTEST_MAIN(DemoSignupTest)
#include "test_demosignup.moc"
