// The single lab page in the real window against the demo world: from the directory open the
// demo lab and see its header, the role pill, the availability card and the administrator's
// dashboard, refresh it, leave it without a further availability request, then open another lab
// and see the clinician's dashboard without the card.

#include "windowdriver.h"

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
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    // The account lands on its lab's orders; the lab page beneath them asks for nothing. First:
    // no lab page has been shown yet.
    void signInLandsWithoutADashboardRequest()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/%1/orders").arg(account.labId));
        QVERIFY(m_window.item("railItem:/labs"));
        QVERIFY(m_window.item("facilitySection"));
        QVERIFY(m_window.item("LabOrdersScreen"));
        // A short while for a request that should not come.
        QTest::qWait(300);
        QCOMPARE(dashboardRequests(), 0);
        QVERIFY(!test::visibleItem(root(), "toastMessage"));
    }

    void openTheDemoLabFromTheDirectory()
    {
        test::MessageCapture capture;
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_3f9a/orders")));
        const int requests = dashboardRequests();
        QVERIFY(m_window.click("railItem:/labs"));
        QVERIFY(m_window.item("LabsScreen"));
        QTRY_VERIFY(test::visibleItems(root(), "labCard").size() == 6);
        QVERIFY(m_window.click(test::visibleItems(root(), "labCard").at(0)));
        const test::DemoAccount account = test::DemoBackend::account();
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/") + account.labId);
        QQuickItem *page = m_window.item("SingleLabScreen");
        QVERIFY(page);
        QVERIFY(m_window.item("labDashboardPage", page));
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
        QQuickItem *dashboard = m_window.item("LabAdminDashboardRevamped", page);
        QVERIFY(dashboard);
        QVERIFY(!test::findItem(page, "labPageViewPlaceholder:LabAdminDashboardRevamped"));
        for (const char *section : {"quickActionsSection", "ordersSection", "testsSection",
                 "salesAndTeamSection", "recentOrdersSection"})
            QVERIFY2(test::visibleItem(dashboard, section), section);
        QCOMPARE(test::visibleItem(test::visibleItem(dashboard, "ordersHeader"), "sectionSubtitle")
                     ->property("text")
                     .toString(),
            QString::number(test::DemoBackend::labOrderCount()) + QStringLiteral(" total"));
        QVERIFY(test::visibleItem(dashboard, "quickActionChip:qa_orders"));
        QCOMPARE(dashboardRequests(), requests + 1);
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(SingleLab|LabPageView|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    void refreshFromTheBar()
    {
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_3f9a")));
        QQuickItem *page = m_window.item("SingleLabScreen");
        QVERIFY(page);
        QVERIFY(m_window.item("labDashboardPage", page));
        const int requests = dashboardRequests();
        QObject *state = page->findChild<QObject *>(QStringLiteral("singleLabState"));
        QVERIFY(state);
        QSignalSpy status(state, SIGNAL(statusChanged()));
        QVERIFY(m_window.click("headerRefresh"));
        QTRY_COMPARE(dashboardRequests(), requests + 1);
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
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/") + account.labId));
        QVERIFY(m_window.item("availabilityTitle"));
        const int before = availabilityRequests();
        QVERIFY(before >= 1);
        QVERIFY(m_window.go(QStringLiteral("/dashboard")));
        QVERIFY(m_window.item("dashboardContent"));
        QVERIFY(m_window.go(QStringLiteral("/labs/") + account.labId));
        QVERIFY(m_window.item("availabilityTitle"));
        QCOMPARE(availabilityRequests(), before + 1);
        QVERIFY(m_window.go(QStringLiteral("/labs")));
        QVERIFY(m_window.item("LabsScreen"));
        QTRY_VERIFY(test::visibleItems(root(), "labCard").size() == 6);
        QCOMPARE(availabilityRequests(), before + 1);
    }

    void anotherLabShowsTheClinicianDashboard()
    {
        QVERIFY(m_window.goAnew(QStringLiteral("/labs")));
        QVERIFY(m_window.item("LabsScreen"));
        QTRY_VERIFY(test::visibleItems(root(), "labCard").size() == 6);
        QVERIFY(m_window.click(test::visibleItems(root(), "labCard").at(1)));
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_7c21"));
        QQuickItem *page = m_window.item("SingleLabScreen");
        QVERIFY(page);
        QVERIFY(m_window.item("labDashboardPage", page));
        QTRY_COMPARE(text(page, "roleTitle"), QStringLiteral("Pathologist"));
        QCOMPARE(text(page, "labName"), QStringLiteral("Sunrise Diagnostics, Koramangala"));
        QCOMPARE(text(page, "labStatusLabel"), QStringLiteral("Inactive"));
        QCOMPARE(hostedViews(page), QStringList{"labPageView:ClinicianDashboard"});
    }

private:
    QQuickItem *root() { return m_window.root(); }

    int dashboardRequests()
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_window.demo().server().requests())
            count += r.path.contains(QStringLiteral("/lab-dashboard/")) ? 1 : 0;
        return count;
    }

    int availabilityRequests()
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_window.demo().server().requests())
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

    test::WindowDriver m_window;
};

QTEST_MAIN(SingleLabFlowTest)
#include "test_singlelab_flow.moc"
