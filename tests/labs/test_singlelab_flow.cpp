// The single lab page in the real window against the demo world: from the directory open the
// demo lab and see its header, the role pill, the availability card and the administrator's
// dashboard, refresh it, leave it without a further availability request, then open another lab
// and see the clinician's dashboard without the card.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

class SingleLabFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    // The account lands on its lab's orders; the lab page beneath them asks for nothing.
    void signInLandsWithoutADashboardRequest()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        type("usernameInput", account.username);
        type("passwordInput", account.password);
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        QVERIFY(test::waitForItem(root(), "railItem:/labs", 10000));
        QVERIFY(test::waitForItem(root(), "facilitySection", 10000));
        QVERIFY(test::waitForItem(root(), "LabOrdersScreen", 10000));
        QTest::qWait(300);
        QCOMPARE(dashboardRequests(), 0);
        QVERIFY(!test::visibleItem(root(), "toastMessage"));
    }

    void openTheDemoLabFromTheDirectory()
    {
        test::MessageCapture capture;
        click("railItem:/labs");
        QVERIFY(test::waitForItem(root(), "LabsScreen"));
        QTRY_VERIFY(test::visibleItems(root(), "labCard").size() == 6);
        clickItem(test::visibleItems(root(), "labCard").at(0));
        const test::DemoAccount account = test::DemoBackend::account();
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/") + account.labId);
        QQuickItem *page = test::waitForItem(root(), "SingleLabScreen");
        QVERIFY(page);
        QVERIFY(test::waitForItem(page, "labDashboardPage", 10000));
        QCOMPARE(text(page, "labName"), account.labName);
        QCOMPARE(text(page, "roleTitle"), QStringLiteral("Lab Administrator"));
        QCOMPARE(text(page, "labStatusLabel"), QStringLiteral("Active"));
        QVERIFY(text(page, "labAddress").contains(QStringLiteral("Indiranagar")));
        QCOMPARE(text(page, "labPhone"), QStringLiteral("9845012001"));
        // The logo is the lab's picture from the backend.
        QQuickItem *logo = test::findItem(page, "labLogoImage");
        QVERIFY(logo);
        QTRY_VERIFY(logo->isVisible());
        // The descriptor has "/dashboard": the page's back button shows.
        QVERIFY(test::visibleItem(page, "headerBack"));
        // The availability card first, then the administrator's dashboard.
        QCOMPARE(hostedViews(page),
            (QStringList{"labPageView:LabAvailabilityCard", "labPageView:LabAdminDashboardRevamped"}));
        QVERIFY(!test::visibleItem(page, "dashboardUnavailable"));
        // The administrator's dashboard itself, with the demo lab's figures.
        QQuickItem *dashboard = test::waitForItem(page, "LabAdminDashboardRevamped");
        QVERIFY(dashboard);
        QVERIFY(!test::findItem(page, "labPageViewPlaceholder:LabAdminDashboardRevamped"));
        for (const char *section : {"quickActionsSection", "ordersSection", "testsSection",
                 "salesAndTeamSection", "recentOrdersSection"})
            QVERIFY2(test::visibleItem(dashboard, section), section);
        QCOMPARE(test::visibleItem(test::visibleItem(dashboard, "ordersHeader"), "sectionSubtitle")
                     ->property("text")
                     .toString(),
            QStringLiteral("35 total"));
        QVERIFY(test::visibleItem(dashboard, "quickActionChip:qa_orders"));
        QCOMPARE(dashboardRequests(), 1);
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(SingleLab|LabPageView|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    void refreshFromTheBar()
    {
        QQuickItem *page = test::visibleItem(root(), "SingleLabScreen");
        QVERIFY(page);
        QObject *state = page->findChild<QObject *>(QStringLiteral("singleLabState"));
        QVERIFY(state);
        QSignalSpy status(state, SIGNAL(statusChanged()));
        click("headerRefresh");
        QTRY_COMPARE(dashboardRequests(), 2);
        QTRY_VERIFY(!state->property("refreshing").toBool());
        // Refreshing showed the overlay and kept the page; it never went to the skeleton.
        QVERIFY(status.size() >= 2);
        QVERIFY(test::visibleItem(page, "labDashboardPage"));
        QVERIFY(!test::visibleItem(page, "labDashboardSkeleton"));
        QCOMPARE(text(page, "roleTitle"), QStringLiteral("Lab Administrator"));
    }

    // Leaving the lab's page for the dashboard or the labs list loads no availability: the card
    // goes with its page.
    void leavingLoadsNoAvailability()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "availabilityTitle", 10000));
        const int before = availabilityRequests();
        QVERIFY(before >= 1);
        Router::instance()->go(QStringLiteral("/dashboard"));
        QVERIFY(test::waitForItem(root(), "dashboardContent", 10000));
        Router::instance()->go(QStringLiteral("/labs/") + account.labId);
        QVERIFY(test::waitForItem(root(), "availabilityTitle", 10000));
        QCOMPARE(availabilityRequests(), before + 1);
        Router::instance()->go(QStringLiteral("/labs"));
        QVERIFY(test::waitForItem(root(), "LabsScreen"));
        QTRY_VERIFY(test::visibleItems(root(), "labCard").size() == 6);
        QCOMPARE(availabilityRequests(), before + 1);
    }

    void anotherLabShowsTheClinicianDashboard()
    {
        Router::instance()->go(QStringLiteral("/labs"));
        QVERIFY(test::waitForItem(root(), "LabsScreen"));
        QTRY_VERIFY(test::visibleItems(root(), "labCard").size() == 6);
        clickItem(test::visibleItems(root(), "labCard").at(1));
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_7c21"));
        QQuickItem *page = test::waitForItem(root(), "SingleLabScreen");
        QVERIFY(test::waitForItem(page, "labDashboardPage", 10000));
        QTRY_COMPARE(text(page, "roleTitle"), QStringLiteral("Pathologist"));
        QCOMPARE(text(page, "labName"), QStringLiteral("Sunrise Diagnostics, Koramangala"));
        QCOMPARE(text(page, "labStatusLabel"), QStringLiteral("Inactive"));
        QCOMPARE(hostedViews(page), QStringList{"labPageView:ClinicianDashboard"});
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    int dashboardRequests()
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_demo.server().requests())
            count += r.path.contains(QStringLiteral("/lab-dashboard/")) ? 1 : 0;
        return count;
    }

    int availabilityRequests()
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_demo.server().requests())
            count += r.path.contains(QStringLiteral("/availability/get/")) ? 1 : 0;
        return count;
    }

    static QStringList hostedViews(QQuickItem *page)
    {
        QStringList names;
        for (QQuickItem *item : test::itemTree(page))
            if (item->objectName().startsWith(QLatin1String("labPageView:")) && item->isVisible())
                names << item->objectName();
        return names;
    }

    static QString text(QQuickItem *within, const QString &name)
    {
        QQuickItem *item = test::visibleItem(within, name);
        return item ? item->property("text").toString() : QString();
    }

    void type(const QString &name, const QString &value)
    {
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

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(SingleLabFlowTest)
#include "test_singlelab_flow.moc"
