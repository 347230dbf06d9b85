// Signing in through the real window: type the credentials, press "Sign In", land in the shell
// on the landing route; a wrong password shows the server's message in the error box.
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/providercontainer.h"
#include "backend/securestore.h"
#include "shell/routing/router.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

Json envelope(const Json &data)
{
    return {{"success", true}, {"message", "ok"}, {"data", data}};
}

} // namespace

class SigninFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();

        const Json record
            = {{"token", "t-1"}, {"type", "Bearer"}, {"refreshToken", "r-1"}, {"id", "u1"}, {"name", "Ann"},
                {"roles", {"LAB_ADMIN"}}, {"entity", "LAB"}, {"entityId", "L1"}, {"status", "ACTIVE"}};
        m_server.on("POST", "/user/auth/v1/signin")
            .replyWith([record](const test::RecordedRequest &r, test::FakeRoute &out) {
                const Json body = r.json();
                if (body.value("username", "") == "ann@lab.test" && body.value("password", "") == "Secret 1!")
                    out.reply(200, envelope(record));
                else
                    out.reply(200, {{"success", false}, {"message", "Invalid username or password"}});
            });
        m_server.on("GET", "/user/app-config/v1/PROVIDER")
            .reply(200, envelope({{"endpoints", Json::object()}, {"serviceConfigs", Json::object()}}));
        m_server.on("GET", "/user/v1/capabilities").reply(200, envelope({{"capabilities", {"LAB:READ"}}}));
        const Json navigation = Json::array(
            {{{"id", "d"}, {"label", "Dashboard"}, {"route", "/dashboard"}, {"icon", "layout-dashboard"}},
                {{"id", "l"}, {"label", "Labs"}, {"route", "/labs"}, {"icon", "flask-conical"}, {"order", 1}},
                {{"id", "o"}, {"label", "Orders"}, {"route", "/labs/L1/orders"}, {"entity", "LAB"},
                    {"entityId", "L1"}}});
        m_server.on("GET", "/user/v1/access")
            .reply(200, envelope({{"landingRoute", "/labs/L1/orders"}, {"navigation", navigation}}));

        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go("/login");
    }

    void wrongPasswordShowsTheError()
    {
        QQuickItem *root = m_view.rootObject();
        QVERIFY(test::waitForItem(root, "LoginScreen"));
        type("usernameInput", "ann@lab.test");
        type("passwordInput", "wrong");
        click("signIn");
        QVERIFY(test::waitForItem(root, "errorBox"));
        QCOMPARE(test::visibleItem(root, "errorText")->property("text").toString(),
            QStringLiteral("Exception: Invalid username or password"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
    }

    void signInLandsInTheShell()
    {
        QQuickItem *root = m_view.rootObject();
        type("passwordInput", "Secret 1!");
        click("signIn");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/L1/orders"));
        QVERIFY(test::waitForItem(root, "ProviderShell"));
        QVERIFY(test::waitForItem(root, "LabOrdersScreen"));
        QVERIFY(test::waitForItem(root, "railItem:/labs/L1/orders"));
        QVERIFY(test::visibleItem(root, "facilitySection"));
        QVERIFY(!test::visibleItem(root, "LoginScreen"));
        QCOMPARE(test::await(LocalStorage::getToken()), std::optional<QString>("t-1"));
    }

private:
    void type(const QString &name, const QString &text)
    {
        QQuickItem *input = test::visibleItem(m_view.rootObject(), name);
        QVERIFY2(input, qPrintable(name));
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&m_view, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClick(&m_view, c.toLatin1());
        QCOMPARE(input->property("text").toString(), text);
    }

    void click(const QString &name)
    {
        QVERIFY2(test::clickItem(m_view, test::visibleItem(m_view.rootObject(), name)), qPrintable(name));
    }

    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::FakeBackend &m_server = m_session.server();
    test::ViewWindow m_view{QSize(1100, 760)};
};

QTEST_MAIN(SigninFlowTest)
#include "test_signin_flow.moc"
