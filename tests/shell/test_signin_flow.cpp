// Signing in through the real window: type the credentials, press "Sign In" (by a click, or by
// Enter once Tab has reached it), land in the shell on the landing route with the server's
// navigation; a wrong password shows the server's message in the error box.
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

// The texts drawn inside an item, in tree order.
QStringList textsIn(QQuickItem *root)
{
    // An item without a "text" property gives an invalid variant that reads as an empty string, so
    // one test covers every kind of item. Hidden items are left out, which makes the result what a
    // user could read.
    QStringList texts;
    for (QQuickItem *item : test::itemTree(root)) {
        const QString text = item->property("text").toString();
        if (item->isVisible() && !text.isEmpty())
            texts << text;
    }
    return texts;
}

// TextInput.Password.
constexpr int kEchoPassword = 2;

// Builds the success reply that the fake routes below share. The refused sign-in is written out by
// hand instead, since it carries success false and no data.
Json envelope(const Json &data)
{
    return {{"success", true}, {"message", "ok"}, {"data", data}};
}

} // namespace

// The slots run in the order they are declared and share one window, one server and one router, so
// each starts where the last one stopped. wrongPasswordShowsTheError() leaves the user name that
// signInLandsInTheShell() submits, and theRailShowsTheServersNavigation() reads the shell and the
// recorded requests of that sign-in. Moving or dropping a slot changes what the later ones find.
class SigninFlowTest : public QObject {
    Q_OBJECT

private slots:
    // The routes are registered before the root loads, so a request made during loading already
    // has its answer.
    void initTestCase()
    {
        test::prepareViewTest();

        const Json record
            = {{"token", "t-1"}, {"type", "Bearer"}, {"refreshToken", "r-1"}, {"id", "u1"}, {"name", "Ann"},
                {"roles", {"LAB_ADMIN"}}, {"entity", "LAB"}, {"entityId", "L1"}, {"status", "ACTIVE"}};
        // The handler runs long after this method has returned, so it holds its own copy of the
        // record.
        m_server.on("POST", "/user/auth/v1/signin")
            .replyWith([record](const test::RecordedRequest &r, test::FakeRoute &out) {
                const Json body = r.json();
                // A missing field reads as an empty string and falls through to the refusal. Both
                // outcomes go out with status 200, so only the success flag and the message tell a
                // wrong password from a right one.
                if (body.value("username", "") == "ann@lab.test" && body.value("password", "") == "Secret 1!")
                    out.reply(200, envelope(record));
                else
                    out.reply(200, {{"success", false}, {"message", "Invalid username or password"}});
            });
        m_server.on("GET", "/user/app-config/v1/PROVIDER")
            .reply(200, envelope({{"endpoints", Json::object()}, {"serviceConfigs", Json::object()}}));
        m_server.on("GET", "/user/v1/capabilities").reply(200, envelope({{"capabilities", {"LAB:READ"}}}));
        // The "Server" labels let theRailShowsTheServersNavigation() tell these items from
        // built-in ones, and leaving out /pharmacies gives it something that must be absent. Only
        // the last item names an entity, which ties it to lab L1.
        const Json navigation = Json::array({{{"id", "d"}, {"label", "Server Dashboard"},
                                                 {"route", "/dashboard"}, {"icon", "layout-dashboard"}},
            {{"id", "l"}, {"label", "Server Labs"}, {"route", "/labs"}, {"icon", "flask-conical"},
                {"order", 1}},
            {{"id", "r"}, {"label", "Server Reports"}, {"route", "/reports"}, {"order", 2}},
            {{"id", "o"}, {"label", "Lab Orders"}, {"route", "/labs/L1/orders"}, {"entity", "LAB"},
                {"entityId", "L1"}}});
        // The landing route is the lab item's own route, so after signing in the shell should open
        // on that item.
        m_server.on("GET", "/user/v1/access")
            .reply(200, envelope({{"landingRoute", "/labs/L1/orders"}, {"navigation", navigation}}));

        // loadRoot() hands back a text, and an empty one is the pass; otherwise the comparison
        // prints what it said.
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        // The first test waits for the login page without navigating to it, so the router has to
        // be there already.
        Router::instance()->go("/login");
    }

    // The page opens with the user-name field focused; Tab walks the form in reading order;
    // Enter in a field signs nobody in; Space on the focused toggle shows the password.
    void theFormTakesTheKeyboard()
    {
        QQuickItem *root = m_view.rootObject();
        QTRY_VERIFY(test::visibleItem(root, "LoginScreen"));
        QTRY_VERIFY(test::visibleItem(root, "usernameInput")->hasActiveFocus());
        // The key goes to the window, not to the field, so the "x" arrives only if the field
        // really has the focus.
        QTest::keyClick(&m_view, 'x');
        QCOMPARE(test::visibleItem(root, "usernameInput")->property("text").toString(), QStringLiteral("x"));

        // The walk starts on usernameInput, so the fifth Tab comes round to it again. Backtab from
        // there must then step back over the same seam to signIn.
        const QStringList order
            = {"passwordInput", "passwordSuffix", "forgotPassword", "signIn", "usernameInput"};
        for (const QString &name : order) {
            QTest::keyClick(&m_view, Qt::Key_Tab);
            QTRY_VERIFY2(test::visibleItem(root, name)->hasActiveFocus(), qPrintable(name));
        }
        QTest::keyClick(&m_view, Qt::Key_Backtab);
        QTRY_VERIFY(test::visibleItem(root, "signIn")->hasActiveFocus());

        // Enter in either field, filled in, sends nothing.
        type("usernameInput", "ann@lab.test");
        type("passwordInput", "Secret 1!");
        // Emptied only after the typing, so that the check for no requests speaks of the key
        // presses below alone.
        m_server.clearRequests();
        // Qt gives the main key and the keypad key separate codes, Key_Return and Key_Enter, so
        // both are tried.
        QTest::keyClick(&m_view, Qt::Key_Return);
        QTest::keyClick(&m_view, Qt::Key_Enter);
        test::visibleItem(root, "usernameInput")->forceActiveFocus();
        QTest::keyClick(&m_view, Qt::Key_Return);
        QTest::qWait(100); // nothing to wait for: a request the keys set off would have left by now
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(test::visibleItem(root, "signIn"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));

        QQuickItem *password = test::visibleItem(root, "passwordInput");
        QCOMPARE(password->property("echoMode").toInt(), int(kEchoPassword));
        password->forceActiveFocus();
        QTest::keyClick(&m_view, Qt::Key_Tab);
        QTRY_VERIFY(test::visibleItem(root, "passwordSuffix")->hasActiveFocus());
        QTest::keyClick(&m_view, Qt::Key_Space);
        // Echo mode 0 is TextInput.Normal, the readable text. The second Space has to bring back
        // mode 2, which shows that the toggle works both ways.
        QTRY_COMPARE(password->property("echoMode").toInt(), 0);
        QTest::keyClick(&m_view, Qt::Key_Space);
        QTRY_COMPARE(password->property("echoMode").toInt(), int(kEchoPassword));
    }

    void wrongPasswordShowsTheError()
    {
        QQuickItem *root = m_view.rootObject();
        QVERIFY(test::waitForItem(root, "LoginScreen"));
        type("usernameInput", "ann@lab.test");
        type("passwordInput", "wrong");
        click("signIn");
        QVERIFY(test::waitForItem(root, "errorBox"));
        // The fake server sends only "Invalid username or password"; the "Exception: " in front is
        // put there by the application and is part of the expected text.
        QCOMPARE(test::visibleItem(root, "errorText")->property("text").toString(),
            QStringLiteral("Exception: Invalid username or password"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
    }

    // By the keyboard: Enter on the focused "Sign In" presses it.
    void signInLandsInTheShell()
    {
        QQuickItem *root = m_view.rootObject();
        // Only the password is typed again; the user name is still in its field from the test
        // before.
        type("passwordInput", "Secret 1!");
        QQuickItem *signIn = test::visibleItem(root, "signIn");
        // In the order checked by theFormTakesTheKeyboard(), signIn is three Tabs after
        // passwordInput. The limit of four leaves one to spare and ends the loop if the button is
        // never reached, and the check below then fails.
        for (int i = 0; i < 4 && !signIn->hasActiveFocus(); ++i)
            QTest::keyClick(&m_view, Qt::Key_Tab);
        QVERIFY(signIn->hasActiveFocus());
        QTest::keyClick(&m_view, Qt::Key_Return);
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/L1/orders"));
        QVERIFY(test::waitForItem(root, "ProviderShell"));
        QVERIFY(test::waitForItem(root, "LabOrdersScreen"));
        QVERIFY(test::waitForItem(root, "railItem:/labs/L1/orders"));
        QVERIFY(test::visibleItem(root, "facilitySection"));
        QVERIFY(!test::visibleItem(root, "LoginScreen"));
        // "t-1" is the token of the record the fake server answered with, so the session was
        // stored and not merely shown.
        QCOMPARE(test::await(LocalStorage::getToken()), std::optional<QString>("t-1"));
    }

    // The rail holds the account's items under the server's labels, not the built-in
    // destinations, and the lab's section comes from the account's descriptor without asking
    // for the lab's own.
    void theRailShowsTheServersNavigation()
    {
        QQuickItem *root = m_view.rootObject();
        // Waits for one server item; the others are then looked up at once, without waiting.
        QTRY_VERIFY(test::visibleItem(root, "railItem:/reports"));
        const QList<std::pair<QString, QString>> expected
            = {{"railItem:/dashboard", "Server Dashboard"}, {"railItem:/labs", "Server Labs"},
                {"railItem:/reports", "Server Reports"}, {"railItem:/labs/L1/orders", "Lab Orders"}};
        for (const auto &[name, label] : expected) {
            QQuickItem *item = test::visibleItem(root, name);
            QVERIFY2(item, qPrintable(name));
            QVERIFY2(textsIn(item).contains(label), qPrintable(textsIn(item).join(u',')));
        }
        QVERIFY(!test::visibleItem(root, "railItem:/pharmacies"));
        // A query on /user/v1/access marks a request for one entity; the account's own goes
        // without. The record was last emptied in theFormTakesTheKeyboard(), so the count covers
        // the whole sign-in.
        int entityRequests = 0;
        for (const test::RecordedRequest &request : m_server.requests()) {
            if (request.path == QLatin1String("/user/v1/access") && !request.rawQuery.isEmpty())
                ++entityRequests;
        }
        QCOMPARE(entityRequests, 0);
    }

private:
    // QVERIFY2 returns from the function it stands in, so a failure here marks the test as failed
    // while the calling slot runs on.
    void type(const QString &name, const QString &text)
    {
        QQuickItem *input = test::visibleItem(m_view.rootObject(), name);
        QVERIFY2(input, qPrintable(name));
        QVERIFY2(test::typeInto(m_view, input, text), qPrintable(name));
    }

    void click(const QString &name)
    {
        QQuickItem *button = test::visibleItem(m_view.rootObject(), name);
        QVERIFY2(button, qPrintable(name));
        test::clickItem(m_view, button);
    }

    // Members are built from the top down and destroyed in reverse: m_server can bind to the
    // finished session, and the window goes before the server it talks to. The socket URL stays on
    // the loopback.
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::FakeBackend &m_server = m_session.server();
    test::ViewWindow m_view{QSize(1100, 760)};
};

QTEST_MAIN(SigninFlowTest)
#include "test_signin_flow.moc"
