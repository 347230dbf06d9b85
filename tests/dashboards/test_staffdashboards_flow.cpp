// The demo phlebotomist in the real window against the demo world: signs in with the demo
// password, opens the lab's page and sees today's collections, the phlebotomist's own of the
// lab's orders; a card opens its order.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Takes one staff account from the login page to a single order in a real window, with every
// request served by a demo backend on this machine. The setup points the session at that backend,
// loads and shows the window, and only then routes to the login page, where the test starts. The
// test waits on the router after the sign-in and after the card's click, and reads what is shown
// by object name within a section, so that equal names in different cards stay apart. The helpers
// at the end do the lookups, the typing and the clicks.
class StaffDashboardsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // Set before the root loads, so that whatever the screens request goes to the demo
        // backend.
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void phlebotomistSeesTheirCollections()
    {
        // Started before the sign-in, so that warnings from the whole walk are held until the
        // check at the end.
        test::MessageCapture capture;
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        type("usernameInput", QStringLiteral("demo.phlebotomist"));
        type("passwordInput", test::DemoBackend::staffAccount(QStringLiteral("demo.phlebotomist")).password);
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        QVERIFY(test::waitForItem(root(), "LabOrdersScreen", 10000));

        Router::instance()->go(QStringLiteral("/labs/") + account.labId);
        QQuickItem *page = test::waitForItem(root(), "SingleLabScreen");
        QVERIFY(page);
        QVERIFY(test::waitForItem(page, "labDashboardPage", 10000));
        QTRY_COMPARE(text(page, "roleTitle"), QStringLiteral("Phlebotomist"));
        QQuickItem *dashboard = test::waitForItem(page, "PhlebotomistDashboardRevamped");
        QVERIFY(dashboard);
        QVERIFY(!test::findItem(page, "labPageViewPlaceholder:PhlebotomistDashboardRevamped"));
        // Today's home collections of Ravi Kumar: one collected, one still out for service; the
        // lab's other collections of the day are not his.
        QQuickItem *today = test::visibleItem(dashboard, "todaySection");
        QVERIFY(today);
        QVERIFY(test::visibleItem(today, "taskCard:LO-240301-0042"));
        QQuickItem *card = test::visibleItem(today, "taskCard:LO-240301-0051");
        QVERIFY(card);
        QVERIFY(!test::findItem(today, "taskCard:LO-250301-0101"));
        QCOMPARE(text(card, "taskPatient"), QStringLiteral("Anita Desai"));
        // The subtitle's 2 is the sum of the two tiles below, 1 completed and 1 pending, and
        // matches the two cards found in today's section.
        QCOMPARE(text(test::visibleItem(dashboard, "overviewHeader"), "sectionSubtitle"),
            QStringLiteral("2 total collections"));
        QCOMPARE(text(test::visibleItem(dashboard, "statCard:completed"), "statCount"), QStringLiteral("1"));
        QCOMPARE(text(test::visibleItem(dashboard, "statCard:pending"), "statCount"), QStringLiteral("1"));
        // Taken before the click, which leaves the lab's page.
        test::saveScreenshotAtRest(m_view, QStringLiteral("staff_day_phlebotomist.png"));

        clickItem(card);
        QTRY_COMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders/LO-240301-0051").arg(account.labId));
        // Keeps only warnings that name the dashboard's own QML files: "/DashboardBadge.qml"
        // matches, "/LoginScreen.qml" does not.
        const QStringList own = capture.warnings().filter(QRegularExpression(
            QStringLiteral("/(\\w*Dashboard\\w*|FieldTask\\w*|DashboardMetaRow|DashboardBadge)\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    // A null parent or a missing item gives an empty string, so nested lookups can be passed in
    // directly and a comparison fails with a readable difference.
    static QString text(QQuickItem *within, const QString &name)
    {
        QQuickItem *item = within ? test::visibleItem(within, name) : nullptr;
        return item ? item->property("text").toString() : QString();
    }

    void type(const QString &name, const QString &value)
    {
        // Keys go to the window's focused item, so focus is awaited before the first one. Ctrl+A
        // and Backspace clear what the field held. Each character is sent as Latin-1, so a value
        // must stay within that set; the last comparison shows whether all of it arrived.
        QQuickItem *input = test::visibleItem(root(), name);
        QVERIFY2(input, qPrintable(name));
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&m_view, Qt::Key_Backspace);
        for (const QChar c : value)
            QTest::keyClick(&m_view, c.toLatin1());
        QCOMPARE(input->property("text").toString(), value);
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        clickItem(item);
    }

    void clickItem(QQuickItem *item) { test::clickItem(m_view, item); }

    // Members are destroyed in reverse order: the window goes first, then the session, and the
    // backend they talk to last.
    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(StaffDashboardsFlowTest)
#include "test_staffdashboards_flow.moc"
