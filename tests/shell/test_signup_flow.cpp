// Signing up through the real window against the demo world: the seven fields, "Create Account",
// the verification page with its two cards, the demo code typed box by box into each, the sign-in
// page, and the new account signing in to the shell. "Login with another account" leaves at any
// time; without an account to name the page says so and sends nothing.
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"
#include "shell/theme/contrast.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "secretscan.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::DemoBackend;

namespace {

const QString kPassword = QStringLiteral("Lab-Owner-42!");

} // namespace

class SignupFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_code = QString::fromStdString(DemoBackend::demoFixture(QStringLiteral("account.json"))
                                            .at("demoVerificationCode")
                                            .get<std::string>());
        test::registerSecret(m_code);
        test::registerSecret(kPassword);
        m_session.useBaseUrl(m_demo.baseUrl());
        m_session.useEndpoints(DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    void signUpVerifyAndSignIn()
    {
        Router::instance()->go(QStringLiteral("/signup"));
        QVERIFY(test::waitForItem(root(), "SignupScreen"));
        QTRY_VERIFY(item("firstNameInput")->hasActiveFocus());
        fillForm("anil@rao-diagnostics.test");
        click("createAccount");
        QTRY_COMPARE_WITH_TIMEOUT(
            Router::instance()->currentLocation(), QStringLiteral("/auth/verification"), 10000);
        QVERIFY(test::waitForItem(root(), "UserVerificationScreen"));
        const QString created
            = QString::fromStdString(DemoBackend::demoFixture(QStringLiteral("account.json"))
                                         .at("messages")
                                         .at("registered")
                                         .get<std::string>());
        QTRY_COMPARE(WidgetPresenterState::forWindow(&m_view)->toast().message, created);
        QCOMPARE(WidgetPresenterState::forWindow(&m_view)->toast().background,
            Contrast::readable(QColor(0x4c, 0xaf, 0x50), Qt::white));

        // Two cards; the first box of the first card has the focus, and typing walks the boxes.
        QList<QQuickItem *> cards;
        QTRY_COMPARE((cards = cardItems()).size(), 2);
        const QString email = cards[0]->objectName().section(u':', 1);
        const QString mobile = cards[1]->objectName().section(u':', 1);
        QTRY_VERIFY(item("digit:" + email + ":0")->hasActiveFocus());
        for (const QChar c : m_code)
            QTest::keyClick(&m_view, c.toLatin1());
        QTRY_VERIFY(item("digit:" + email + ":5")->hasActiveFocus());
        QCOMPARE(item("digit:" + email + ":5")->property("text").toString(), m_code.right(1));
        QTest::keyClick(&m_view, Qt::Key_Backspace); // emptying a box goes back one
        QTRY_VERIFY(item("digit:" + email + ":4")->hasActiveFocus());
        item("digit:" + email + ":5")->forceActiveFocus();
        QTest::keyClick(&m_view, m_code.at(5).toLatin1());
        click("verifyCode:" + email);

        // The list reloads with the mobile card alone, its boxes empty.
        QTRY_COMPARE(cardItems().size(), 1);
        QCOMPARE(cardItems().at(0)->objectName(), "verificationCard:" + mobile);
        QTRY_VERIFY(item("digit:" + mobile + ":0")->hasActiveFocus());
        for (const QChar c : m_code)
            QTest::keyClick(&m_view, c.toLatin1());
        click("verifyCode:" + mobile);

        // Nothing pending: signed out to the sign-in page.
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(), QStringLiteral("/login"), 10000);
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QTRY_VERIFY(!test::await(LocalStorage::getToken()));

        QVERIFY(test::typeInto(m_view, item("usernameInput"), "anil@rao-diagnostics.test"));
        QVERIFY(test::typeInto(m_view, item("passwordInput"), kPassword));
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(), QStringLiteral("/dashboard"), 10000);
        QVERIFY(test::waitForItem(root(), "ProviderShell"));
        QCOMPARE(test::await(LocalStorage::getAuthData())->status, QStringLiteral("ACTIVE"));
    }

    void anotherAccountLeavesAtAnyTime()
    {
        Router::instance()->go(QStringLiteral("/signup"));
        QVERIFY(test::waitForItem(root(), "SignupScreen"));
        fillForm("second@rao-diagnostics.test");
        click("createAccount");
        QTRY_COMPARE_WITH_TIMEOUT(cardItems().size(), 2, 10000);
        item("otherAccount")->forceActiveFocus(); // below the fold: reached by the keyboard
        QTest::keyClick(&m_view, Qt::Key_Space);
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
        QTRY_VERIFY(!test::await(LocalStorage::getToken()));
    }

    // No account to name: the error line in place of the cards, nothing asked of the server.
    void noAccountToVerify()
    {
        test::await(LocalStorage::logout());
        const int before = m_demo.server().requests().size();
        Router::instance()->go(QStringLiteral("/auth/verification"));
        QVERIFY(test::waitForItem(root(), "verificationError"));
        QVERIFY(!item("verificationLoading"));
        QVERIFY(cardItems().isEmpty());
        QVERIFY(item("otherAccount"));
        QTest::qWait(100); // nothing to wait for: a request the page set off would have left by now
        QCOMPARE(m_demo.server().requests().size(), before);
    }

private:
    QQuickItem *root() { return m_view.rootObject(); }
    QQuickItem *item(const QString &name) { return test::visibleItem(root(), name); }

    QList<QQuickItem *> cardItems()
    {
        QList<QQuickItem *> cards;
        for (QQuickItem *i : test::itemTree(root()))
            if (i->isVisible() && i->objectName().startsWith(QLatin1String("verificationCard:")))
                cards << i;
        return cards;
    }

    void fillForm(const QString &email)
    {
        const QList<std::pair<const char *, QString>> fields
            = {{"firstNameInput", "Anil"}, {"lastNameInput", "Rao"}, {"emailInput", email},
                {"phoneInput", "9900112233"}, {"companyNameInput", "Rao Diagnostics"},
                {"passwordInput", kPassword}, {"confirmationInput", kPassword}};
        for (const auto &[name, text] : fields) {
            QQuickItem *input = item(QString::fromLatin1(name));
            QVERIFY2(input, name);
            QVERIFY2(test::typeInto(m_view, input, text), name);
        }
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

QTEST_MAIN(SignupFlowTest)
#include "test_signup_flow.moc"
