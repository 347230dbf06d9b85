// Recovering a forgotten password through the real window against the demo world: "Forgot
// Password?", the e-mail channel, the demo account's address, the demo code, a new password, and
// signing in with it. A direct link to the reset page with nothing pending stays off the password
// step, and the backend refuses a new password for an account that accepted no code.
#include "backend/localstorage.h"
#include "shell/routing/router.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "secretscan.h"
#include "viewtest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::DemoBackend;

namespace {

const QString kNewPassword = QStringLiteral("Sunrise#Reset2026");

std::string fixtureText(const char *key)
{
    return DemoBackend::demoFixture(QStringLiteral("account.json")).at(key).get<std::string>();
}

} // namespace

class RecoveryFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_code = QString::fromStdString(fixtureText("demoVerificationCode"));
        test::registerSecret(m_code);
        test::registerSecret(kNewPassword);
        m_session.useBaseUrl(m_demo.baseUrl());
        m_session.useEndpoints(DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    // Nothing pending for the account: a line says so, and no password form is offered.
    void directLinkWithNothingPending()
    {
        const QString id = QString::fromStdString(
            DemoBackend::demoFixture(QStringLiteral("account.json")).at("user").at("id").get<std::string>());
        Router::instance()->go(QStringLiteral("/auth/reset-password/") + id);
        QVERIFY(test::waitForItem(root(), "ResetPasswordScreen"));
        QVERIFY(test::waitForItem(root(), "verificationError"));
        QVERIFY(!item("resetPassword"));
        QVERIFY(item("backToLogin"));
        QCOMPARE(item("pageTitle")->property("text").toString(), QStringLiteral("Verify Identity"));
    }

    void forgotPasswordToSignIn()
    {
        Router::instance()->go(QStringLiteral("/login"));
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        click("forgotPassword");
        QVERIFY(test::waitForItem(root(), "ForgotPasswordScreen"));
        QVERIFY(test::waitForItem(root(), "channel_EMAIL"));
        click("channel_EMAIL");
        QVERIFY(test::waitForItem(root(), "entryInput"));
        QVERIFY(test::typeInto(m_view, item("entryInput"), QString::fromStdString(fixtureText("email"))));
        item("sendCode")->forceActiveFocus(); // may sit below the fold: reached by the keyboard
        QTest::keyClick(&m_view, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(
            Router::instance()->currentLocation().startsWith(QStringLiteral("/auth/reset-password/")), 10000);
        QVERIFY(test::waitForItem(root(), "ResetPasswordScreen"));

        // One card, for the e-mail channel; the demo code typed box by box.
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = firstCard()));
        const QString id = card->objectName().section(u':', 1);
        QTRY_VERIFY(item("digit:" + id + ":0")->hasActiveFocus());
        for (const QChar c : m_code)
            QTest::keyClick(&m_view, c.toLatin1());
        click("verifyCode:" + id);

        QVERIFY(test::waitForItem(root(), "resetPassword"));
        QTRY_COMPARE(item("pageTitle")->property("text").toString(), QStringLiteral("Reset Password"));
        QVERIFY(test::typeInto(m_view, item("newPasswordInput"), kNewPassword));
        QVERIFY(test::typeInto(m_view, item("confirmPasswordInput"), kNewPassword));
        click("resetPasswordButton");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(), QStringLiteral("/login"), 10000);

        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(
            test::typeInto(m_view, item("usernameInput"), QString::fromStdString(fixtureText("username"))));
        QVERIFY(test::typeInto(m_view, item("passwordInput"), kNewPassword));
        click("signIn");
        QTRY_VERIFY_WITH_TIMEOUT(test::await(LocalStorage::getToken()).has_value(), 10000);
    }

    // The reset path without an accepted code is refused, whoever asks.
    void passwordWithoutAcceptedCodeIsRefused()
    {
        QNetworkAccessManager network;
        const nlohmann::ordered_json body
            = {{"userId", DemoBackend::demoFixture(QStringLiteral("account.json")).at("user").at("id")},
                {"otp", nullptr}, {"password", kNewPassword.toStdString()}, {"scope", "PROVIDER"}};
        QNetworkRequest request(QUrl(m_demo.baseUrl() + QStringLiteral("/user/auth/v1/update-password")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = network.post(request, QByteArray::fromStdString(body.dump()));
        QTRY_VERIFY(reply->isFinished());
        const auto answer = nlohmann::json::parse(reply->readAll().toStdString());
        QCOMPARE(answer.at("success").get<bool>(), false);
        reply->deleteLater();
    }

private:
    QQuickItem *root() { return m_view.rootObject(); }
    QQuickItem *item(const QString &name) { return test::visibleItem(root(), name); }

    QQuickItem *firstCard()
    {
        for (QQuickItem *i : test::itemTree(root()))
            if (i->isVisible() && i->objectName().startsWith(QLatin1String("verificationCard:")))
                return i;
        return nullptr;
    }

    void click(const QString &name)
    {
        QQuickItem *button = item(name);
        QVERIFY2(button, qPrintable(name));
        test::clickItem(m_view, button);
    }

    test::LoopbackSession m_session{test::LoopbackOptions{
        .environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws", .timeouts = std::chrono::seconds(3)}};
    DemoBackend m_demo;
    test::ViewWindow m_view{QSize(1100, 860)};
    QString m_code;
};

QTEST_MAIN(RecoveryFlowTest)
#include "test_recovery_flow.moc"
