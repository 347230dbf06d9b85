// The administrator's and assistant's dashboards in the real window, hosted as the lab page
// hosts them with their fixtures: the sections shown, "View all" pushing the lab's orders, a
// tile pushing its link, and a quick action going to its route.
#include "shell/routing/router.h"

#include "labdashboardhost.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

const QString kLab = QStringLiteral("lab_3f9a");
// The closing bracket is left off on purpose: a test appends " > ", the screen expected on top and
// "]" to get the full text of Router::describe().
const QString kLabStack = QStringLiteral("MainScreen[SingleLabScreen(labId=lab_3f9a)");

// Looks for the name below the section only, because names such as "sectionAction" occur under
// both "ordersHeader" and "testsHeader". Gives null when the section or the item within it is not
// visible.
QQuickItem *inside(QQuickItem *root, const QString &section, const QString &name)
{
    QQuickItem *parent = test::visibleItem(root, section);
    return parent ? test::visibleItem(parent, name) : nullptr;
}

} // namespace

// Both tests follow the same path: open() builds the window, sets the route and shows the view,
// then clicks on its items are checked through the shared Router. The router keeps its stack from
// one click to the next, so the order of the clicks within a test matters.
class LabRoleDashboardsViewTest : public QObject {
    Q_OBJECT

    void click(QQuickItem *item) { test::clickItem(*m_view, item); }

    // Held by pointer because each test needs a window of another size; cleanup() destroys it
    // after each test.
    std::unique_ptr<test::ViewWindow> m_view;
    test::LabDashboardHost m_host;

    // Gives the shown view, or null as soon as one step fails, so that the caller needs a single
    // QVERIFY. The checks are plain ifs because QVERIFY leaves with a bare return, which does not
    // fit a function with a result.
    QQuickItem *open(const QString &name, const QString &fixture, QSize size)
    {
        m_view = std::make_unique<test::ViewWindow>(size);
        if (!m_host.load(*m_view).isEmpty() || !m_view->showExposed())
            return nullptr;
        // Puts the lab page on the router's stack before the view is shown; the stacks expected
        // after the clicks all start from it.
        Router::instance()->go(QStringLiteral("/labs/") + kLab);
        if (!test::LabDashboardHost::show(*m_view, name, fixture, kLab))
            return nullptr;
        return test::waitForItem(m_view->rootObject(), name);
    }

private slots:
    void initTestCase() { test::prepareViewTest(); }
    void cleanup() { m_view.reset(); }

    void administrator()
    {
        test::MessageCapture capture;
        QQuickItem *view
            = open("LabAdminDashboardRevamped", "dashboards/lab_admin_full.json", QSize(1280, 900));
        QVERIFY(view);
        for (const char *section : {"quickActionsSection", "ordersSection", "testsSection",
                 "salesAndTeamSection", "recentOrdersSection"})
            QVERIFY2(test::visibleItem(view, section), section);
        QVERIFY(test::visibleItem(view, "quickActionsLabel"));
        // Counts the matches instead of finding one, so a tile drawn twice fails too.
        QCOMPARE(test::visibleItems(view, "statCard:pending").size(), 1);
        QVERIFY(test::visibleItem(view, "salesCard"));
        QVERIFY(test::visibleItem(view, "userStatsCard"));
        // Desktop: the two cards side by side, of one height.
        QQuickItem *sales = test::visibleItem(view, "salesCard");
        QQuickItem *team = test::visibleItem(view, "userStatsCard");
        // x() and y() are relative to the parent item, so these comparisons rely on both cards
        // being placed by the same parent.
        QCOMPARE(sales->y(), team->y());
        QCOMPARE(sales->height(), team->height());
        QCOMPARE(sales->width(), team->width());
        QVERIFY(team->x() > sales->x());

        // "View all" of the orders pushes the lab's orders.
        click(inside(view, "ordersHeader", "sectionAction"));
        // The stack shows that the lab page stayed below the orders; the location checked next
        // shows the path that was pushed.
        QCOMPARE(Router::instance()->describe(), kLabStack + " > LabOrdersScreen(labId=lab_3f9a)]");
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/orders"));

        // A quick action goes to its route: the orders page is replaced, not stacked under.
        click(test::visibleItem(view, "quickActionChip:qa_tests"));
        QCOMPARE(Router::instance()->describe(), kLabStack + " > LabTestsScreen(labId=lab_3f9a)]");

        // A tile pushes its link, query and all; the one without a link takes no taps.
        click(test::visibleItem(view, "statCard:today"));
        // The location is compared here because describe() names the screens and their lab, not
        // the query.
        QCOMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/orders?appointment=TODAY"));
        QVERIFY(!test::visibleItem(test::visibleItem(view, "statCard:done"), "statCardTap"));
        QVERIFY(test::visibleItem(test::visibleItem(view, "statCard:today"), "statCardTap"));

        // Keeps the warnings that name one of the dashboard's own QML files, for example
        // "/SalesCard.qml", so that messages from elsewhere do not fail the test. A new component
        // of the dashboard has to be added to the pattern to be covered.
        const QStringList own = capture.warnings().filter(QRegularExpression(QStringLiteral(
            "/(Lab\\w*Dashboard\\w*|Stat\\w*|SectionHeader|QuickAction\\w*|SalesCard|UserStatsCard|"
            "RecentOrdersList|MiniIconBox)\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    void assistantOnMobile()
    {
        test::MessageCapture capture;
        QQuickItem *view
            = open("LabAssistantDashboardRevamped", "dashboards/lab_assistant.json", QSize(420, 900));
        QVERIFY(view);
        // The section itself must be there, so that the missing label below is a matter of layout
        // and not of a missing section.
        QVERIFY(test::visibleItem(view, "quickActionsSection"));
        // Mobile: the chips start at the edge, without the label.
        QVERIFY(!test::visibleItem(view, "quickActionsLabel"));
        QVERIFY(!test::visibleItem(view, "salesAndTeamSection"));
        QVERIFY(!test::visibleItem(view, "salesCard"));
        QVERIFY(!test::visibleItem(view, "userStatsCard"));
        QCOMPARE(inside(view, "ordersHeader", "sectionTitle")->property("text").toString(),
            QStringLiteral("Orders Overview"));
        QCOMPARE(inside(view, "ordersHeader", "sectionSubtitle")->property("text").toString(),
            QStringLiteral("18 total"));
        // Two tiles a row.
        QQuickItem *first = test::visibleItem(view, "statCard:pending");
        QQuickItem *second = test::visibleItem(view, "statCard:today");
        QQuickItem *third = test::visibleItem(view, "statCard:processing");
        // Pending and today share the first row, and processing, the third tile, starts the next
        // one.
        QCOMPARE(first->y(), second->y());
        QVERIFY(third->y() > first->y());
        // Written as 136.0 because height() is a floating-point number and QCOMPARE wants both
        // sides of one type.
        QCOMPARE(first->height(), 136.0);

        // The section's action pushes the tests over the lab page; the chip clicked next swaps
        // them for the orders, so the stack stays two screens deep.
        click(inside(view, "testsHeader", "sectionAction"));
        QCOMPARE(Router::instance()->describe(), kLabStack + " > LabTestsScreen(labId=lab_3f9a)]");
        click(test::visibleItem(view, "quickActionChip:qa_orders"));
        QCOMPARE(Router::instance()->describe(), kLabStack + " > LabOrdersScreen(labId=lab_3f9a)]");

        // The same filter as in administrator(), without SalesCard and UserStatsCard, which this
        // view does not show.
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(Lab\\w*Dashboard\\w*|Stat\\w*|SectionHeader|QuickAction\\w*|"
                                              "RecentOrdersList|MiniIconBox)\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }
};

HALVO_VIEW_TEST_MAIN(LabRoleDashboardsViewTest)
#include "test_labroledashboards_view.moc"
