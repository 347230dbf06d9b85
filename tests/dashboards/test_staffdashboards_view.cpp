// The phlebotomist's, field technician's and clinician's dashboards in the real window, hosted as
// the lab page hosts them with their fixtures: a tile, a "View All", "Show N more" and a card
// each push their routes; tiles without a link take no taps.
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"

#include "labdashboardhost.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

// Checks layout, texts and taps of three staff dashboards, one fixture and one window size per
// test. open() builds the window, loads the shared host into it, routes to the lab and shows the
// view. A test then clicks an item, compares the router's location or its described stack, and
// calls back() before the next click. The router is shared state, so a click's result depends on
// the route it starts from. Warnings are captured from before the view opens and checked at the
// end of each test.
const QString kLab = QStringLiteral("lab_3f9a");
// Left without its closing bracket, so that a test can append the page it expects on top, as in "
// > LabOrdersScreen(labId=lab_3f9a)]". A match proves that the page was pushed over the lab's page
// and did not replace it.
const QString kLabStack = QStringLiteral("MainScreen[SingleLabScreen(labId=lab_3f9a)");

// Looks the section up first and the name within it, because names such as "showMore" and
// "sectionAction" occur in more than one section. Gives null when the root, the section or the
// item is missing.
QQuickItem *inside(QQuickItem *root, const QString &section, const QString &name)
{
    QQuickItem *parent = root ? test::visibleItem(root, section) : nullptr;
    return parent ? test::visibleItem(parent, name) : nullptr;
}

// The leading slash ties each pattern to the start of a file name: "/StatCard.qml" matches
// "Stat\w*", "/MyStatCard.qml" does not.
const QRegularExpression kOwnFiles(QStringLiteral("/(\\w*Dashboard\\w*|FieldTask\\w*|Clinical\\w*|Stat\\w*|"
                                                  "SectionHeader|DashboardMetaRow|DashboardBadge)\\.qml"));

} // namespace

class StaffDashboardsViewTest : public QObject {
    Q_OBJECT

    void click(QQuickItem *item) { test::clickItem(*m_view, item); }

    // Made anew by open(), since each test wants its own size, and null between tests; click()
    // needs it to be set.
    std::unique_ptr<test::ViewWindow> m_view;
    test::LabDashboardHost m_host;

    // Gives null when any step fails, so one check in the caller covers loading, exposing and
    // showing. load() returns an error text, empty on success.
    QQuickItem *open(const QString &name, const QString &fixture, QSize size)
    {
        m_view = std::make_unique<test::ViewWindow>(size);
        if (!m_host.load(*m_view).isEmpty() || !m_view->showExposed())
            return nullptr;
        // Routed before the view is shown, so that the first click pushes onto the lab's page.
        Router::instance()->go(QStringLiteral("/labs/") + kLab);
        if (!test::LabDashboardHost::show(*m_view, name, fixture, kLab))
            return nullptr;
        return test::waitForItem(m_view->rootObject(), name);
    }

    // Goes to the lab's route instead of popping, so the stack is the same before each click
    // whatever the last one pushed. The tests keep using the view they found before the click.
    void back() { Router::instance()->go(QStringLiteral("/labs/") + kLab); }
    QString location() const { return Router::instance()->currentLocation(); }

private slots:
    void initTestCase() { test::prepareViewTest(); }
    void cleanup() { m_view.reset(); }

    void phlebotomist()
    {
        test::MessageCapture capture;
        QQuickItem *view
            = open("PhlebotomistDashboardRevamped", "dashboards/phlebotomist.json", QSize(1280, 1200));
        QVERIFY(view);
        for (const char *section : {"overviewSection", "currentSection", "recentSection"})
            QVERIFY2(test::visibleItem(view, section), section);
        QCOMPARE(inside(view, "overviewHeader", "sectionSubtitle")->property("text").toString(),
            QStringLiteral("7 total collections"));
        // Desktop: today's and upcoming side by side, tops aligned; upcoming cut to three.
        QQuickItem *today = test::visibleItem(view, "todaySection");
        QQuickItem *upcoming = test::visibleItem(view, "upcomingSection");
        // y() is relative to the parent item, so this comparison relies on both sections having
        // the same parent.
        QCOMPARE(today->y(), upcoming->y());
        QVERIFY(upcoming->x() > today->x());
        // Three cards shown and "Show 2 more" make five upcoming visits: o-410 is shown, once, and
        // o-413 falls to the part that is cut.
        QCOMPARE(test::visibleItems(upcoming, "taskCard:o-410").size(), 1);
        QVERIFY(!test::visibleItem(upcoming, "taskCard:o-413"));
        QCOMPARE(inside(view, "upcomingSection", "showMore")->property("text").toString(),
            QStringLiteral("Show 2 more"));
        // Today's list is not cut, so it has no such button.
        QVERIFY(!test::visibleItem(today, "showMore"));

        click(test::visibleItem(view, "statCard:total_today"));
        QCOMPARE(location(), QStringLiteral("/labs/lab_3f9a/orders?appointment=TODAY"));
        // The location carries the filter and the described stack only the lab's id, so both are
        // compared: one for the filter, the other for the push.
        QCOMPARE(Router::instance()->describe(), kLabStack + " > LabOrdersScreen(labId=lab_3f9a)]");
        back();
        // Looked up inside the one tile, since linked tiles have an item of the same name. This
        // tile has no link and so shows no tap area.
        QVERIFY(!test::visibleItem(test::visibleItem(view, "statCard:pending"), "statCardTap"));
        // The button does not unfold the section; it opens the order list with the section's
        // filter.
        click(inside(view, "upcomingSection", "showMore"));
        QCOMPARE(location(), QStringLiteral("/labs/lab_3f9a/orders?appointment=UPCOMING"));
        back();
        // The recent section's link filters by COMPLETED; there is no filter of its own name.
        click(inside(view, "recentSection", "sectionAction"));
        QCOMPARE(location(), QStringLiteral("/labs/lab_3f9a/orders?appointment=COMPLETED"));
        back();
        // The last click needs no back(), because the next open() sets the route itself.
        click(test::visibleItem(view, "taskCard:o-401"));
        QCOMPARE(Router::instance()->describe(),
            kLabStack + " > SingleOrderScreen(labId=lab_3f9a,orderId=o-401)]");

        const QStringList own = capture.warnings().filter(kOwnFiles);
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    void fieldTechnicianOnMobile()
    {
        test::MessageCapture capture;
        QQuickItem *view
            = open("FieldTechnicianDashboard", "dashboards/field_technician.json", QSize(420, 2000));
        QVERIFY(view);
        // Mobile: stacked, today's first.
        QQuickItem *today = test::visibleItem(view, "todaySection");
        QQuickItem *upcoming = test::visibleItem(view, "upcomingSection");
        QCOMPARE(today->x(), upcoming->x());
        // Strictly below today's bottom edge, so the sections neither overlap nor touch.
        QVERIFY(upcoming->y() > today->y() + today->height());
        QQuickItem *card = test::visibleItem(view, "taskCard:o-501");
        QCOMPARE(
            test::visibleItem(card, "taskTypeBadge")->property("text").toString(), QStringLiteral("Sample"));
        QCOMPARE(test::visibleItem(card, "taskMetadata")->property("text").toString(),
            QStringLiteral("Sample: Blood • Tests: CBC, LFT • Note: Fasting"));
        // The fixture's date appears as written here, not moved to the present as for the
        // pictures, so the exact text can be compared on any day.
        QCOMPARE(test::visibleItem(card, "taskDate")->property("text").toString(),
            QStringLiteral("Tuesday, 5 Mar 2024"));
        QCOMPARE(inside(view, "upcomingSection", "showMore")->property("text").toString(),
            QStringLiteral("Show 1 more"));

        click(inside(view, "upcomingSection", "showMore"));
        QCOMPARE(location(), QStringLiteral("/labs/lab_3f9a/orders?appointment=UPCOMING"));
        back();
        click(inside(view, "todaySection", "sectionAction"));
        QCOMPARE(location(), QStringLiteral("/labs/lab_3f9a/orders?appointment=TODAY"));
        back();
        click(test::visibleItem(view, "taskCard:o-502"));
        QCOMPARE(location(), QStringLiteral("/labs/lab_3f9a/orders/o-502"));

        const QStringList own = capture.warnings().filter(kOwnFiles);
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    void clinician()
    {
        test::MessageCapture capture;
        QQuickItem *view = open("ClinicianDashboard", "dashboards/clinician.json", QSize(1280, 1400));
        QVERIFY(view);
        QCOMPARE(test::visibleItem(view, "specializationName")->property("text").toString(),
            QStringLiteral("Pathology"));
        QCOMPARE(inside(view, "pendingTasksHeader", "sectionSubtitle")->property("text").toString(),
            QStringLiteral("14 tasks pending"));
        QQuickItem *investigations = test::visibleItem(view, "investigationsList");
        QQuickItem *reports = test::visibleItem(view, "reportsList");
        // Equal tops and equal widths together show the two lists as even columns at desktop
        // width.
        QCOMPARE(investigations->y(), reports->y());
        QCOMPARE(investigations->width(), reports->width());
        QCOMPARE(test::visibleItem(investigations, "showMore")->property("text").toString(),
            QStringLiteral("Show 2 more"));
        QVERIFY(!test::visibleItem(reports, "showMore"));
        // The tiles carry no link.
        QVERIFY(!test::visibleItem(test::visibleItem(view, "statCard:reports"), "statCardTap"));

        click(inside(view, "investigationsList", "sectionAction"));
        QCOMPARE(location(), QStringLiteral("/labs/lab_3f9a/investigations"));
        // The router keeps the location that was asked for, while the stack holds the not-found
        // page, so checking the location alone would not tell that the route has no page.
        QVERIFY(Router::instance()->describe().contains(RouteTable::notFoundPage));
        back();
        // An item of the clinician's lists opens the same order page as a task card does on the
        // other two dashboards.
        click(test::visibleItem(view, "clinicalItem:o-702"));
        QCOMPARE(Router::instance()->describe(),
            kLabStack + " > SingleOrderScreen(labId=lab_3f9a,orderId=o-702)]");

        const QStringList own = capture.warnings().filter(kOwnFiles);
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }
};

HALVO_VIEW_TEST_MAIN(StaffDashboardsViewTest)
#include "test_staffdashboards_view.moc"
