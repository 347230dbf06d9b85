// The navigation shell's rules: width classes and layout, the fixed destinations by capability,
// the active item, and the entity section against the loopback backend.
#include "backend/accessproviders.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/navigator.h"
#include "backend/providercontainer.h"
#include "backend/securestore.h"
#include "shell/icons/iconhelper.h"
#include "shell/navigation/navdestination.h"
#include "shell/navigation/naventry.h"
#include "shell/navigation/providershelllayout.h"
#include "shell/navigation/providershellstate.h"
#include "shell/routing/responsivecontext.h"
#include "shell/theme/semanticcolors.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Without a label the route stands in for it, so tests that look at routes alone need not name
// their items. Both icons stay empty.
NavDestination item(const QString &route, const QString &label = QString())
{
    return NavDestination(label.isEmpty() ? route : label, {}, {}, route);
}

// Builds distinct routes, for example /i0, /i1 and /i2 for a count of 3, so that an active route
// picks out exactly one item.
QList<NavDestination> items(int count)
{
    QList<NavDestination> list;
    for (int i = 0; i < count; ++i)
        list.append(item(QStringLiteral("/i%1").arg(i)));
    return list;
}

// Keeps the list's order, so a comparison with the result checks the sorting as well as the
// content.
QStringList routes(const QList<NavDestination> &list)
{
    QStringList out;
    for (const NavDestination &d : list)
        out << d.route();
    return out;
}

QStringList labels(const QList<NavDestination> &list)
{
    QStringList out;
    for (const NavDestination &d : list)
        out << d.label();
    return out;
}

// One navigation item as the server sends it. With an entity id it belongs to that lab; without
// one the entity keys are left out altogether and the item is global. The label is "L" plus the
// route, so "/labs" is labelled "L/labs".
Json navItem(const QString &route, int order, const std::optional<QString> &entityId = std::nullopt)
{
    Json j = {{"id", route.toStdString()}, {"label", ("L" + route).toStdString()},
        {"route", route.toStdString()}, {"order", order}};
    if (entityId) {
        j["entity"] = "LAB";
        j["entityId"] = entityId->toStdString();
    }
    return j;
}

// Wraps a payload in the success answer that the loopback server gives for the access requests.
Json envelope(const Json &data)
{
    return {{"success", true}, {"message", "ok"}, {"data", data}};
}

// Stands in for the router: go() is recorded in order and nothing is shown, so a test can compare
// the whole list of places the shell went to. The current location is the last one recorded.
class RecordingNavigator final : public Navigator {
public:
    void go(const QString &location) override { gone << location; }
    void push(const QString &) override { }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString currentLocation() const override { return gone.isEmpty() ? QString() : gone.last(); }
    QStringList gone;
};

} // namespace

// The tests come in two kinds. The layout and navigation rules are called directly with tables of
// values; the shell state is then driven through setWidth() and setLocation(), with its access
// descriptor served by the loopback backend. Signing in happens once, before all of them.
class ProviderShellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_session.signIn(); }

    // Qt Test calls this before each test function and before each row of a data-driven one, so
    // replies are registered inside the test that needs them.
    void init() { m_session.clearServer(); }

    // Rail or bar, the rail's first state, the page area and its class, and the bar's "More".
    void widthRules_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("active"); // index of the active item, -1 for none
        QTest::addColumn<bool>("rail");
        QTest::addColumn<bool>("expanded");
        // The window less the rail: 80 when collapsed, 240 when expanded, and nothing when there
        // is a bar.
        QTest::addColumn<double>("page");
        QTest::addColumn<ScreenSize>("pageClass");
        QTest::addColumn<int>("barEntries");
        QTest::addColumn<int>("moreRows");
        QTest::addColumn<bool>("moreActive");
        using S = ScreenSize;
        // One below the rail's threshold: the page has the full window width, and four items still
        // fit the bar without "More".
        QTest::newRow("599 bar") << 599.0 << 4 << 0 << false << false << 599.0 << S::Mobile << 4 << 0
                                 << false;
        // The page's class follows the page and not the window: 600 less the rail's 80 leaves 520,
        // which is Mobile although a 600 wide area would be Tablet.
        QTest::newRow("600 rail collapsed")
            << 600.0 << 4 << 0 << true << false << 520.0 << S::Mobile << 4 << 0 << false;
        QTest::newRow("899 collapsed")
            << 899.0 << 4 << 0 << true << false << 819.0 << S::Tablet << 4 << 0 << false;
        // At 900 the rail starts expanded, so the page is narrower than at 899: 900 - 240 = 660
        // against 899 - 80 = 819.
        QTest::newRow("900 expanded")
            << 900.0 << 4 << 0 << true << true << 660.0 << S::Tablet << 4 << 0 << false;
        QTest::newRow("1000 page 760 tablet")
            << 1000.0 << 4 << 0 << true << true << 760.0 << S::Tablet << 4 << 0 << false;
        QTest::newRow("1280 wide window")
            << 1280.0 << 4 << 0 << true << true << 1040.0 << S::Desktop << 4 << 0 << false;
        // 1520 - 240 = 1280, exactly the width at which the Wide class begins.
        QTest::newRow("1520 page wide")
            << 1520.0 << 4 << 0 << true << true << 1280.0 << S::Wide << 4 << 0 << false;
        // From five items on, the bar keeps the first three and the rest move behind "More": 5
        // gives 3 and 2.
        QTest::newRow("five items: three and More")
            << 400.0 << 5 << 1 << false << false << 400.0 << S::Mobile << 3 << 2 << false;
        QTest::newRow("active in the sheet")
            << 400.0 << 5 << 4 << false << false << 400.0 << S::Mobile << 3 << 2 << true;
        // Index 2 is the last place in the bar, so with six items the active one is still visible
        // and "More" is not marked.
        QTest::newRow("third item stays in the bar")
            << 400.0 << 6 << 2 << false << false << 400.0 << S::Mobile << 3 << 3 << false;
        QTest::newRow("nothing active")
            << 400.0 << 5 << -1 << false << false << 400.0 << S::Mobile << 3 << 2 << false;
        QTest::newRow("no items") << 400.0 << 0 << -1 << false << false << 400.0 << S::Mobile << 0 << 0
                                  << false;
    }

    void widthRules()
    {
        QFETCH(double, window);
        QFETCH(int, itemCount);
        QFETCH(int, active);
        QFETCH(bool, rail);
        QFETCH(bool, expanded);
        QFETCH(double, page);
        QFETCH(ScreenSize, pageClass);
        QFETCH(int, barEntries);
        QFETCH(int, moreRows);
        QFETCH(bool, moreActive);

        QCOMPARE(ProviderShellLayout::usesRail(window), rail);
        QCOMPARE(ProviderShellLayout::initiallyExpanded(window), expanded);
        QCOMPARE(ProviderShellLayout::railWidth(expanded), expanded ? 240.0 : 80.0);

        // The shell's own media size for its pages follows the same rules.
        ProviderShellState shell(nullptr, nullptr);
        // The shell is new here, so this is the first width it gets, the one that decides whether
        // the rail starts expanded. Each row therefore needs a shell of its own.
        shell.setWidth(window);
        shell.setHeight(700);
        QCOMPARE(shell.usesRail(), rail);
        QCOMPARE(shell.expanded(), expanded);
        QCOMPARE(shell.pageWidth(), page);
        QCOMPARE(shell.media()->screenWidth(), page);
        QCOMPARE(shell.media()->screenHeight(), 700.0);
        QCOMPARE(shell.media()->screenSize(), pageClass);

        const QList<NavDestination> list = items(itemCount);
        // A row without an active item passes an empty route, which must mark neither an entry nor
        // "More".
        const QString activeRoute = active < 0 ? QString() : list.at(active).route();
        // The bar's split depends on the items and the active route and takes no width, which is
        // why the rail rows of the table expect bar entries too.
        const ProviderShellLayout::BottomBar bar = ProviderShellLayout::bottomBar(list, activeRoute);
        QCOMPARE(bar.entries.size(), barEntries);
        QCOMPARE(bar.overflow.size(), moreRows);
        QCOMPARE(bar.moreActive, moreActive);
        // Joined again, the two parts must give the full list in its first order: no item is lost,
        // doubled or moved by the split.
        QCOMPARE(routes(bar.entries + bar.overflow), routes(list));
    }

    // Each class includes its lower bound: 600 is Tablet, 900 Desktop and 1280 Wide. The flags
    // exclude each other, so a wide screen is not also a desktop one, and a tablet sets none of
    // the three.
    void screenSizeClasses_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<ScreenSize>("size");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("wide");
        QTest::newRow("0") << 0.0 << ScreenSize::Mobile << true << false << false;
        QTest::newRow("599.5") << 599.5 << ScreenSize::Mobile << true << false << false;
        QTest::newRow("600") << 600.0 << ScreenSize::Tablet << false << false << false;
        QTest::newRow("899") << 899.0 << ScreenSize::Tablet << false << false << false;
        QTest::newRow("900") << 900.0 << ScreenSize::Desktop << false << true << false;
        QTest::newRow("1279") << 1279.0 << ScreenSize::Desktop << false << true << false;
        QTest::newRow("1280") << 1280.0 << ScreenSize::Wide << false << false << true;
    }

    void screenSizeClasses()
    {
        QFETCH(double, width);
        QFETCH(ScreenSize, size);
        ResponsiveContext media;
        media.setScreenWidth(width);
        QCOMPARE(media.screenSize(), size);
        // QTEST compares with the named column of the current row, so these three columns need no
        // QFETCH.
        QTEST(media.isMobile(), "mobile");
        QTEST(media.isDesktop(), "desktop");
        QTEST(media.isWide(), "wide");
    }

    // Only the first width chooses the rail's state; after that the user's toggle alone changes
    // it. A shell that starts at 700 would be collapsed, but one that shrinks from 1000 to 700
    // stays expanded and leaves the page 700 - 240 = 460.
    void railKeepsItsFirstState()
    {
        ProviderShellState shell(nullptr, nullptr);
        shell.setWidth(1000);
        QVERIFY(shell.expanded());
        shell.setWidth(700);
        QVERIFY(shell.expanded());
        QCOMPARE(shell.pageWidth(), 460.0);
        // The toggle has to reach the page's media size as well: 700 - 80 = 620. The tooltip then
        // names what the next press does, not the present state.
        shell.toggleExpanded();
        QVERIFY(!shell.expanded());
        QCOMPARE(shell.media()->screenWidth(), 620.0);
        QCOMPARE(shell.toggleTooltip(), QStringLiteral("Expand sidebar"));
        // Widening past 900 does not undo the user's collapse.
        shell.setWidth(1300);
        QVERIFY(!shell.expanded());
    }

    // The entries the views draw: the active one with its selected icon in the primary colour on a
    // highlight (lighter in the rail, where a hovered entry shows a faint one), the others in the
    // secondary text colour.
    void entriesCarryTheirTint()
    {
        const SemanticColors &c = lightThemeColors();
        // Two different glyphs, so that the comparisons below can tell which of the icons an entry
        // took.
        const AppIconData plain(IconGlyph{0xE001, "f"});
        const AppIconData selected(IconGlyph{0xE002, "f"});
        const NavDestination labs(QStringLiteral("Labs"), plain, selected, QStringLiteral("/labs"));

        const NavEntry rail = NavEntry::of(labs, true, NavPlacement::Rail, c);
        QCOMPARE(rail.label, QStringLiteral("Labs"));
        QCOMPARE(rail.route, QStringLiteral("/labs"));
        QCOMPARE(rail.icon, selected);
        QCOMPARE(rail.tint, c.primary);
        QCOMPARE(rail.highlight, withOpacity(c.primary, 0.12));
        // Hovering the active entry changes nothing, as its hover colour is the highlight it
        // already has.
        QCOMPARE(rail.hoverHighlight, rail.highlight);

        const NavEntry idle = NavEntry::of(labs, false, NavPlacement::Rail, c);
        QCOMPARE(idle.icon, plain);
        QCOMPARE(idle.tint, c.textSecondary);
        // An idle entry has a fully transparent highlight; the alpha is compared because the
        // colour beneath it does not matter.
        QCOMPARE(idle.highlight.alpha(), 0);
        QCOMPARE(idle.hoverHighlight, withOpacity(c.primary, 0.06));

        const NavEntry bar = NavEntry::of(labs, true, NavPlacement::Bar, c);
        QCOMPARE(bar.highlight, withOpacity(c.primary, 0.15));
        QCOMPARE(NavEntry::of(labs, false, NavPlacement::Bar, c).hoverHighlight.alpha(), 0);

        // "More" stands for no location, so its route is empty. When active it has to look like
        // any other active entry of the bar, hence the same highlight.
        const NavEntry more = NavEntry::more(true, c);
        QVERIFY(more.route.isEmpty());
        QCOMPARE(more.icon, AppIconData(IconHelper::getLucideIcon(QStringLiteral("more-horizontal"))));
        QCOMPARE(more.highlight, bar.highlight);

        // The shell's lists: the active route's entry is marked, in every list it stands in.
        ProviderShellState shell(nullptr, nullptr);
        // The location is below /labs and equals no item's route, so this also covers marking an
        // entry by its prefix.
        shell.setLocation("/labs/L1");
        const QList<NavEntry> global = shell.globalEntries()->valuesAs<NavEntry>();
        QCOMPARE(global.size(), shell.globalItems().size());
        // Sums the flags as 0 or 1, so the check fails for two marked entries as well as for none.
        int active = 0;
        for (const NavEntry &entry : global)
            active += entry.active;
        QCOMPARE(active, 1);
        // The bar and the "More" sheet together hold as many entries as there are items, the same
        // split rule as in widthRules, here through the models.
        QCOMPARE(shell.barEntries()->count() + shell.moreEntries()->count(), shell.allItems().size());
        QCOMPARE(shell.moreEntry().active, shell.moreActive());
    }

    void fallbackByCapability_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QStringList>("shown");
        const QStringList all = {"Dashboard", "Labs", "Pharmacies", "Clinics"};
        // An empty capability list hides nothing: it counts as not known, not as nothing allowed.
        // As soon as there is one capability, the destinations are filtered, and just the
        // dashboard needs none.
        QTest::newRow("no capabilities at all") << QStringList() << all;
        QTest::newRow("only LAB:READ") << QStringList{"LAB:READ"} << QStringList{"Dashboard", "Labs"};
        // The entity name is compared whole: LAB_ORDR begins with LAB but does not open Labs.
        QTest::newRow("unrelated capability") << QStringList{"LAB_ORDR:VIEW"} << QStringList{"Dashboard"};
        QTest::newRow("wildcard") << QStringList{"*"} << all;
        QTest::newRow("scoped wildcard")
            << QStringList{"PHARMACY:*"} << QStringList{"Dashboard", "Pharmacies"};
        // A capability held through a provider counts by its inner part: PDR:P1:CLINIC:READ opens
        // Clinics, while the ORG one opens nothing.
        QTest::newRow("through the provider")
            << QStringList{"PDR:P1:ORG:x", "PDR:P1:CLINIC:READ"} << QStringList{"Dashboard", "Clinics"};
    }

    void fallbackByCapability()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QStringList, shown);
        const CapabilityAuthorizer authorizer(capabilities);
        const QList<NavDestination> fallback = ShellNavigation::fallbackDestinations(authorizer);
        QCOMPARE(labels(fallback), shown);
        // A missing or empty descriptor falls back to the same list.
        QCOMPARE(labels(ShellNavigation::globalItems(std::nullopt, authorizer)), shown);
        QCOMPARE(labels(ShellNavigation::globalItems(AccessDescriptor(), authorizer)), shown);
        // With equal orders, a stable sort leaves the fixed destinations in the sequence they are
        // listed in.
        for (const NavDestination &d : fallback)
            QCOMPARE(d.order(), 0);
    }

    void activeItem_data()
    {
        QTest::addColumn<QStringList>("itemRoutes");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("active");
        const QStringList labs = {"/labs", "/labs/L1/orders"};
        // Both routes match this location, /labs as a prefix and /labs/L1/orders as a longer one,
        // and the longer wins.
        QTest::newRow("longest match") << labs << "/labs/L1/orders/O9"
                                       << "/labs/L1/orders";
        // The query is cut off before matching, so /labs?page=2 counts as /labs.
        QTest::newRow("query") << labs << "/labs?page=2"
                               << "/labs";
        // A prefix counts only when it ends at a slash or at the end of the path, so /labsX is not
        // below /labs.
        QTest::newRow("prefix without separator") << labs << "/labsX"
                                                  << "";
        const QStringList dash = {"/dashboard", "/labs"};
        QTest::newRow("root is the dashboard") << dash << "/"
                                               << "/dashboard";
        QTest::newRow("empty is the dashboard") << dash << ""
                                                << "/dashboard";
        // The dashboard is the exception to prefix matching: neither a subpath nor a query keeps
        // it active, just its own route, the root or an empty location.
        QTest::newRow("dashboard subpath") << dash << "/dashboard/x"
                                           << "";
        QTest::newRow("dashboard query") << dash << "/dashboard?tab=1"
                                         << "";
        QTest::newRow("first of equal length") << QStringList{"/labs", "/labs"} << "/labs"
                                               << "/labs";
    }

    void activeItem()
    {
        QFETCH(QStringList, itemRoutes);
        QFETCH(QString, location);
        QFETCH(QString, active);
        QList<NavDestination> global;
        for (const QString &r : itemRoutes)
            global.append(item(r));
        // The entity list is left empty, as the rule is about routes and not about the section
        // they come from. An empty result means that no item is active.
        QCOMPARE(ShellNavigation::activeRoute(global, {}, location), active);
    }

    // The first path segment names the kind of entity and the second its id, which ends at the
    // next slash or at the query. A list page has no id and gives no context, nor does
    // /lab/create, whose first segment is not "labs".
    void entityContexts_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("entityId");
        QTest::newRow("lab page") << "/labs/L1"
                                  << "LAB"
                                  << "L1";
        QTest::newRow("lab sub-page with query") << "/labs/L1/orders?status=NEW"
                                                 << "LAB"
                                                 << "L1";
        QTest::newRow("pharmacy") << "/pharmacies/P2"
                                  << "PHARMACY"
                                  << "P2";
        QTest::newRow("clinic") << "/clinics/C3/x"
                                << "CLINIC"
                                << "C3";
        QTest::newRow("list") << "/labs"
                              << ""
                              << "";
        QTest::newRow("other") << "/lab/create"
                               << ""
                               << "";
    }

    void entityContexts()
    {
        QFETCH(QString, location);
        QFETCH(QString, entity);
        QFETCH(QString, entityId);
        const auto context = ShellNavigation::entityContext(location);
        // An empty entity column stands for no context, so presence is checked first and the value
        // is read only when there is one.
        QCOMPARE(context.has_value(), !entity.isEmpty());
        if (context)
            QCOMPARE(*context, (EntityContext{entity, entityId}));
    }

    // Server items: global ones sorted by order (stable), the lab's own under "THIS FACILITY",
    // and the lab's descriptor asked for once when the account's has none for it.
    void serverItemsAndEntitySection()
    {
        // Listed out of order on purpose. Sorted by order, the global items become /dashboard (1),
        // /labs (2) and /b (2), the last two in the order sent; the lab's become /labs/L1 (0) and
        // /labs/L1/orders (1).
        const Json navigation = Json::array({navItem("/labs", 2), navItem("/dashboard", 1), navItem("/b", 2),
            navItem("/labs/L1/orders", 1, "L1"), navItem("/labs/L1", 0, "L1")});
        m_server->on("GET", "/user/v1/access")
            .reply(200, envelope({{"landingRoute", "/dashboard"}, {"navigation", navigation}}));
        // The account's own answer has no item for L2, so opening that lab makes the shell send
        // this second request.
        m_server->on("GET", "/user/v1/access?entity=LAB&entityId=L2")
            .reply(200, envelope({{"navigation", Json::array({navItem("/labs/L2/tests", 0, "L2")})}}));

        ProviderContainer container;
        RecordingNavigator navigator;
        // The shell is given pointers to the container and the navigator. Both are declared before
        // it, so they are destroyed after it.
        ProviderShellState shell(&container, &navigator);
        shell.setLocation("/labs/L1/orders/O9");
        // The descriptor arrives asynchronously, so the first comparison waits. The entity items
        // come from the same answer and can be compared at once.
        QTRY_COMPARE(routes(shell.globalItems()), (QStringList{"/dashboard", "/labs", "/b"}));
        QCOMPARE(routes(shell.entityItems()), (QStringList{"/labs/L1", "/labs/L1/orders"}));
        QCOMPARE(shell.activeRoute(), QStringLiteral("/labs/L1/orders"));
        // Three global items and two of the lab make five, which is one too many for the bar:
        // three stay and two go behind "More". The active one is the lab's second, so "More" is
        // marked.
        QCOMPARE(shell.barItems().size(), 3);
        QCOMPARE(shell.moreItems().size(), 2);
        QVERIFY(shell.moreActive());

        // The list page names no lab, so the section empties although the descriptor still holds
        // the items of L1.
        shell.setLocation("/labs");
        QVERIFY(shell.entityItems().isEmpty());

        shell.setLocation("/labs/L2");
        QTRY_COMPARE(routes(shell.entityItems()), QStringList{"/labs/L2/tests"});
        // Leaves the lab and returns. The comparison after it does not wait, so the items have to
        // come from what the shell already holds.
        shell.setLocation("/labs");
        shell.setLocation("/labs/L2/tests");
        QCOMPARE(routes(shell.entityItems()), QStringList{"/labs/L2/tests"});
        // Counts by the full target with its query, because the account's own request has the same
        // path.
        int contextCalls = 0;
        for (const test::RecordedRequest &r : m_server->requests())
            contextCalls += r.target() == QStringLiteral("/user/v1/access?entity=LAB&entityId=L2");
        QCOMPARE(contextCalls, 1);

        // Taps: the current location does nothing; with a query present it goes to the route.
        QVERIFY(!shell.open("/labs/L2/tests"));
        // /labs is the active route here, yet the location differs from it by the query, so a tap
        // on the entry still navigates and drops the query.
        shell.setLocation("/labs?page=2");
        QVERIFY(shell.open("/labs"));
        // The single entry also shows that the refused tap before it did not reach the navigator.
        QCOMPARE(navigator.gone, QStringList{"/labs"});
    }

    // A new active route updates the entries' rows in place (the views keep their entries and the
    // focus on them); another lab's destinations make the entity rows anew.
    void routeChangeKeepsTheRows()
    {
        // The items of both labs are in the account's own descriptor, so moving from L1 to L2
        // below needs no further request and the rows change at once.
        const Json navigation
            = Json::array({navItem("/dashboard", 0), navItem("/labs", 1), navItem("/labs/L1/orders", 0, "L1"),
                navItem("/labs/L1/tests", 1, "L1"), navItem("/labs/L2/orders", 0, "L2")});
        m_server->on("GET", "/user/v1/access")
            .reply(200, envelope({{"landingRoute", "/dashboard"}, {"navigation", navigation}}));
        ProviderContainer container;
        ProviderShellState shell(&container, nullptr);
        shell.setLocation("/labs/L1/orders");
        // The spies are made after this wait, so the reset that brings the first rows in is not
        // counted.
        QTRY_COMPARE(routes(shell.entityItems()), (QStringList{"/labs/L1/orders", "/labs/L1/tests"}));

        ValueRowsModel *entity = shell.entityEntries();
        QSignalSpy resets(entity, &QAbstractItemModel::modelReset);
        QSignalSpy changes(entity, &QAbstractItemModel::dataChanged);
        QSignalSpy globalChanges(shell.globalEntries(), &QAbstractItemModel::dataChanged);
        QSignalSpy globalResets(shell.globalEntries(), &QAbstractItemModel::modelReset);
        shell.setLocation("/labs/L1/tests");
        QCOMPARE(resets.size(), 0);
        // One signal for each row that differs: row 0 loses its mark and row 1 gains it. A reset
        // instead would make the views build their entries anew and lose the focus.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changes.at(1).at(0).toModelIndex().row(), 1);
        const NavEntry tests = entity->index(1).data(ValueRowsModel::ValueRole).value<NavEntry>();
        QVERIFY(tests.active);
        QCOMPARE(tests.route, QStringLiteral("/labs/L1/tests"));
        QVERIFY(!entity->index(0).data(ValueRowsModel::ValueRole).value<NavEntry>().active);
        // No global entry was or is active: those rows stay as they were.
        QCOMPARE(globalChanges.size(), 0);

        // Here the destinations themselves differ, two rows against one, so the entity model
        // resets once. The global list is the same as before and must not be reset along with it.
        shell.setLocation("/labs/L2/orders");
        QCOMPARE(resets.size(), 1);
        QCOMPARE(entity->count(), 1);
        QVERIFY(entity->index(0).data(ValueRowsModel::ValueRole).value<NavEntry>().active);
        QCOMPARE(globalResets.size(), 0);
    }

    // The logo opens the dashboard, but for an account whose navigation is one lab's pages: there
    // it opens the landing page, the lab's first entry.
    void logoOpensTheAccountsHome_data()
    {
        QTest::addColumn<bool>("global");
        QTest::addColumn<QString>("opened");
        QTest::newRow("with global items") << true << QStringLiteral("/dashboard");
        // my-day is sent second but has order 1 against 2 for orders, so "first" means first by
        // order. The answer carries no landing route, which leaves the items to decide.
        QTest::newRow("one lab's pages only") << false << QStringLiteral("/labs/L1/my-day");
    }
    void logoOpensTheAccountsHome()
    {
        QFETCH(bool, global);
        QFETCH(QString, opened);
        Json navigation
            = Json::array({navItem("/labs/L1/orders", 2, "L1"), navItem("/labs/L1/my-day", 1, "L1")});
        if (global)
            navigation.push_back(navItem("/dashboard", 1));
        m_server->on("GET", "/user/v1/access").reply(200, envelope({{"navigation", navigation}}));
        ProviderContainer container;
        RecordingNavigator navigator;
        ProviderShellState shell(&container, &navigator);
        shell.setLocation("/labs/L1/orders");
        // The logo's target depends on the descriptor, so it is pressed only after the lab's two
        // items are in.
        QTRY_COMPARE(shell.entityItems().size(), 2);
        shell.openLogo();
        QCOMPARE(navigator.gone, QStringList{opened});
    }

    // Without the account's descriptor: the fixed destinations and no entity items at all.
    void failedDescriptorShowsTheFallback()
    {
        m_server->on("GET", "/user/v1/access").reply(500, Json{{"success", false}});
        ProviderContainer container;
        // The authorizer is set by hand, as the fallback is filtered by it: LAB:READ leaves the
        // dashboard and Labs.
        container.read(capabilityAuthorizerProvider)->setState(CapabilityAuthorizer({"LAB:READ"}));
        ProviderShellState shell(&container, nullptr);
        shell.setLocation("/labs/L1");
        auto *holder = container.read(accessDescriptorProvider);
        // The failed request still ends as Data and not as an error. Waiting for that state makes
        // the checks below look at the outcome and not at the moment before the answer.
        QTRY_VERIFY(holder->status() == AsyncState::Status::Data);
        QCOMPARE(labels(shell.globalItems()), (QStringList{"Dashboard", "Labs"}));
        QVERIFY(shell.entityItems().isEmpty());
        // The lab has no entries of its own here, so /labs/L1 falls to the global /labs by its
        // prefix.
        QCOMPARE(shell.activeRoute(), QStringLiteral("/labs"));
        // Without the account's descriptor the shell must not ask for the lab's either, although
        // the location names one.
        for (const test::RecordedRequest &r : m_server->requests())
            QVERIFY(!r.rawQuery.contains("entity"));
    }

private:
    test::LoopbackSession m_session;
    // Points into m_session, so it has to stay declared after it: members are initialized in the
    // order of their declaration.
    test::FakeBackend *m_server = &m_session.server();
};

// The macro creates the application object before the test object, so m_session is constructed
// with an application already present.
QTEST_MAIN(ProviderShellTest)
#include "test_providershell.moc"
