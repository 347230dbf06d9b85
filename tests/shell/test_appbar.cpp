// The application bar's decisions over location, width and shell; the drawer's destinations and
// active item; the profile menu's header and theme entries; the theme switcher.
#include "backend/auth/authservice.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/providercontainer.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/navigation/accountlook.h"
#include "shell/navigation/customappbarstate.h"
#include "shell/navigation/customdrawerstate.h"
#include "shell/navigation/profilemenustate.h"
#include "shell/navigation/themeswitcherstate.h"
#include "shell/routing/responsivecontext.h"
#include "shell/routing/router.h"
#include "shell/routing/routetable.h"
#include "shell/routing/shellnavigationscope.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"
#include "shell/theme/themenotifier.h"

#include "isolatedsettings.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

namespace {

// Each destination becomes its label, a space and its route, such as "Labs /labs", so one
// comparison checks the texts, the targets and the order of the list together.
QStringList labels(const QList<NavDestination> &items)
{
    QStringList list;
    for (const NavDestination &item : items)
        list << item.label() + QLatin1Char(' ') + item.route();
    return list;
}

// Only the name and the e-mail vary between cases, while the id stays "u1". The e-mail is optional
// because an absent one is a case of its own: the profile header then has no e-mail to show.
LoginResponse user(const QString &name, std::optional<QString> email)
{
    LoginResponseFields fields;
    fields.id = QStringLiteral("u1");
    fields.name = name;
    fields.email = std::move(email);
    return LoginResponse(fields);
}

} // namespace

// The test functions share the container, the stored settings, the current theme and the
// application palette. A test that changes one of these sets it back at its end, because later
// tests start from the light theme, a light palette and nobody signed in.
class AppBarTest : public QObject {
    Q_OBJECT

private slots:
    // State objects look their providers up through the installed container, so this must run
    // before any test. It makes what a test writes to m_container, such as the signed-in user, the
    // state that the menus read.
    void initTestCase() { ProviderContainer::setInstance(&m_container); }

    // The container is a member and dies with the test object, so the global pointer to it is
    // cleared first.
    void cleanupTestCase() { ProviderContainer::setInstance(nullptr); }

    // A page below one of the three lists leads back to that list, however deep it is:
    // "/labs/L1/orders/O1" and "/labs/L1" both give "/labs". An empty expected value means that
    // there is no back route.
    void backRoute_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("backRoute");
        QTest::newRow("an order of a lab") << "/labs/L1/orders/O1"
                                           << "/labs";
        QTest::newRow("a lab") << "/labs/L1"
                               << "/labs";
        QTest::newRow("the labs") << "/labs"
                                  << "";
        // The query must not count as a page below the list, or the list would offer a way back to
        // itself.
        QTest::newRow("the labs with a query") << "/labs?page=2"
                                               << "";
        QTest::newRow("a pharmacy") << "/pharmacies/P1"
                                    << "/pharmacies";
        QTest::newRow("a clinic's page") << "/clinics/C1/staff"
                                         << "/clinics";
        QTest::newRow("the clinics") << "/clinics"
                                     << "";
        QTest::newRow("create a lab") << "/lab/create"
                                      << "";
        // This path starts with the same characters as "/labs" but has another first segment. A
        // plain prefix comparison would wrongly give "/labs" here.
        QTest::newRow("a look-alike") << "/labsx/L1"
                                      << "";
        QTest::newRow("the dashboard") << "/dashboard"
                                       << "";
    }

    void backRoute()
    {
        QFETCH(QString, location);
        QFETCH(QString, backRoute);
        // No back route and an empty string compare equal here, which is what lets the table write
        // "" for none.
        QCOMPARE(CustomAppBarState::getBackRoute(location).value_or(QString()), backRoute);
    }

    // The bar's left button, its tooltip and the brand mark by location, width and shell.
    void leftButtonAndBrand_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("inShell");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("brand");
        // The enum values travel through the table as int, so both sides of the later comparison
        // are plain numbers.
        const int none = CustomAppBarState::NoButton;
        const int mobile = CustomAppBarState::MobileBack;
        const int desktop = CustomAppBarState::DesktopBack;
        const int drawer = CustomAppBarState::DrawerButton;
        QTest::newRow("lab order, wide, shell")
            << "/labs/L1/orders/O1" << 1200.0 << true << desktop << "" << false;
        // This row and the next fix the boundary: at 601 the bar shows the desktop back button,
        // and at 600 it already shows the mobile one. Only the mobile button has the tooltip
        // "Back".
        QTest::newRow("lab order at 601") << "/labs/L1/orders" << 601.0 << true << desktop << "" << false;
        QTest::newRow("lab order at 600") << "/labs/L1/orders" << 600.0 << true << mobile << "Back" << false;
        // A back route takes precedence over the drawer button: outside the shell this location
        // still gets the back button and no brand mark.
        QTest::newRow("lab order, narrow, outside")
            << "/labs/L1/orders" << 390.0 << false << mobile << "Back" << false;
        // With no back route the shell decides. Inside it there is no left button at all, and
        // outside it the drawer button appears together with the brand mark, as the next row
        // shows.
        QTest::newRow("labs in the shell") << "/labs" << 1200.0 << true << none << "" << false;
        QTest::newRow("labs outside the shell")
            << "/labs" << 1200.0 << false << drawer << "Open drawer" << true;
        QTest::newRow("dashboard, narrow, shell") << "/dashboard" << 390.0 << true << none << "" << false;
        // An unknown location is handled like any other without a back route, and the bar still
        // reports it unchanged as its location.
        QTest::newRow("nowhere outside the shell")
            << "/nowhere" << 390.0 << false << drawer << "Open drawer" << true;
    }

    void leftButtonAndBrand()
    {
        QFETCH(QString, location);
        QFETCH(double, width);
        QFETCH(bool, inShell);
        QFETCH(int, button);
        QFETCH(QString, tooltip);
        QFETCH(bool, brand);
        Router router(RouteTable::standard());
        // The router has already moved and the width is already set before the bar is attached, so
        // the bar must read the present state when it gets these objects and not only wait for
        // their signals.
        router.go(location);
        ResponsiveContext media;
        media.setScreenWidth(width);
        ShellNavigationScope scope;
        CustomAppBarState bar;
        bar.setRouter(&router);
        bar.setMedia(&media);
        // Having a scope is what puts the bar inside the shell; a null scope means outside. The
        // router, the media and the scope are declared before the bar, so they outlive it.
        bar.setShellScope(inShell ? &scope : nullptr);
        QCOMPARE(bar.location(), location);
        QCOMPARE(bar.inShell(), inShell);
        QCOMPARE(int(bar.leftButton()), button);
        QCOMPARE(bar.leftTooltip(), tooltip);
        QCOMPARE(bar.showsBrandMark(), brand);
        // The static function must reach the same button from the back route, the width and the
        // shell flag alone, so the object cannot drift from the shared rule.
        QCOMPARE(
            int(CustomAppBarState::leftButtonFor(CustomAppBarState::getBackRoute(location), width, inShell)),
            button);
    }

    void barFollowsTheRouterAndTheWidth()
    {
        Router router(RouteTable::standard());
        ResponsiveContext media;
        media.setScreenWidth(1000);
        ShellNavigationScope scope;
        CustomAppBarState bar;
        bar.setRouter(&router);
        bar.setMedia(&media);
        bar.setShellScope(&scope);
        // The spy starts after the three setters, so whatever they emit is not counted.
        QSignalSpy changed(&bar, &CustomAppBarState::changed);
        router.go("/labs/L1/orders");
        QCOMPARE(int(bar.leftButton()), int(CustomAppBarState::DesktopBack));
        media.setScreenWidth(500);
        QCOMPARE(int(bar.leftButton()), int(CustomAppBarState::MobileBack));
        // One signal comes from the navigation and one from the width going from 1000 to 500. More
        // would mean redundant updates, fewer a missed one.
        QCOMPARE(changed.count(), 2);
    }

    // Back pops while the router can, then goes to the back route; at the list it does nothing.
    void backPopsThenGoesToTheList()
    {
        // This bar gets neither a width nor a shell scope, because going back needs only the
        // router.
        Router router(RouteTable::standard());
        CustomAppBarState bar;
        bar.setRouter(&router);
        router.go("/labs/L1/orders");
        router.push("/labs/L1/orders/O1");
        // Going to the orders page builds a stack of two pages, the lab and its orders, and the
        // push adds a third. That leaves exactly two pops before the back route has to be used.
        QCOMPARE(router.describe(),
            QStringLiteral("MainScreen[SingleLabScreen(labId=L1) > LabOrdersScreen(labId=L1) > "
                           "SingleOrderScreen(labId=L1,orderId=O1)]"));
        QVERIFY(bar.back());
        QCOMPARE(router.currentLocation(), QStringLiteral("/labs/L1/orders"));
        QVERIFY(bar.back());
        QCOMPARE(router.currentLocation(), QStringLiteral("/labs/L1"));
        // Only the lab page is left, so the next back cannot pop. It takes the back route of
        // "/labs/L1", which is "/labs", and replaces the stack with the list. There neither a pop
        // nor a back route remains, so the last back returns false.
        QVERIFY(!router.canPop());
        QVERIFY(bar.back());
        QCOMPARE(router.describe(), QStringLiteral("MainScreen[LabsScreen]"));
        QVERIFY(!bar.back());
        QCOMPARE(router.currentLocation(), QStringLiteral("/labs"));
    }

    void barColoursFollowTheTheme()
    {
        // The theme is shared by the whole process, so the starting point is set here and not
        // assumed.
        themeProvider().setTheme(ThemeState::light);
        CustomAppBarState bar;
        QCOMPARE(bar.background(), QColor(Qt::white));
        QCOMPARE(bar.foreground(), QColor(Qt::black));
        QSignalSpy changed(&bar, &CustomAppBarState::themeChanged);
        themeProvider().setTheme(ThemeState::dark);
        // Only the arrival of a signal matters here; how many one theme change sends is left open.
        QVERIFY(changed.count() >= 1);
        // In the dark theme the background is the theme's surface colour, while the light one is
        // plain white.
        QCOMPARE(bar.background(), ThemeController::instance()->darkTheme().semanticColors->colors().surface);
        QCOMPARE(bar.foreground(), QColor(Qt::white));
        themeProvider().setTheme(ThemeState::light);
    }

    // Every user sees the four items; the shell's own fallback still filters by capability.
    void drawerShowsEveryDestination()
    {
        const QStringList all
            = {"Dashboard /dashboard", "Labs /labs", "Pharmacies /pharmacies", "Clinics /clinics"};
        // With only the right to read labs, the fallback list drops pharmacies and clinics and
        // keeps the dashboard. The drawer's own list must stay at all four under the same rights.
        m_container.read(capabilityAuthorizerProvider)->setState(CapabilityAuthorizer({"SELF:LAB:READ"}));
        QCOMPARE(labels(CustomDrawerState::items()), all);
        QCOMPARE(labels(ShellNavigation::fallbackDestinations(CapabilityAuthorizer({"SELF:LAB:READ"}))),
            QStringList({"Dashboard /dashboard", "Labs /labs"}));
        QCOMPARE(labels(ShellNavigation::fixedDestinations()), all);
        // The container outlives this test, so the granted capability is taken away again.
        m_container.read(capabilityAuthorizerProvider)->setState(CapabilityAuthorizer());
    }

    // An item is active only when the whole location equals its route. A query or a page below the
    // list leaves no item active, although the user is still in that section.
    void drawerMarksTheExactLocationAndGoes()
    {
        Router router(RouteTable::standard());
        CustomDrawerState drawer;
        drawer.setRouter(&router);
        QSignalSpy active(&drawer, &CustomDrawerState::activeRouteChanged);
        router.go("/labs");
        QCOMPARE(drawer.activeRoute(), QStringLiteral("/labs"));
        QVERIFY(drawer.isActive("/labs"));
        // The active item's tap does not navigate.
        QVERIFY(!drawer.open("/labs"));
        // The refused tap must not send a signal either, so the count still stands at the one
        // navigation so far.
        QCOMPARE(active.count(), 1);
        router.go("/labs?page=2");
        QCOMPARE(drawer.activeRoute(), QString());
        router.go("/labs/L1");
        QCOMPARE(drawer.activeRoute(), QString());
        QVERIFY(drawer.open("/clinics"));
        QCOMPARE(router.describe(), QStringLiteral("MainScreen[ClinicsScreen]"));
        QCOMPARE(drawer.activeRoute(), QStringLiteral("/clinics"));
        // The signal follows each navigation and not each change of value: "/labs",
        // "/labs?page=2", "/labs/L1" and "/clinics" make four, although the active route is empty
        // after both the second and the third.
        QCOMPARE(active.count(), 4);
    }

    // There is no header image, so the tile shows; the background runs to the fixed navy.
    void drawerHeaderAndColours()
    {
        QVERIFY(CustomDrawerState::headerImage().isEmpty());
        // The value is alpha, red, green, blue, and the u suffix gives it the unsigned type of
        // rgba(), since QCOMPARE wants the same type on both sides. Unlike the start of the
        // gradient, this end does not come from the theme.
        QCOMPARE(CustomDrawerState::backgroundEnd().rgba(), 0xFF0F1F3Du);
        const ThemeData &theme = ThemeController::instance()->current();
        QCOMPARE(CustomDrawerState::backgroundBegin(),
            ColorHelper::getColor(ColorTheme::BACKGROUND_SURFACE, theme));
        QCOMPARE(CustomDrawerState::tileEnd(), ColorHelper::getColor(ColorTheme::BRAND_ACCENT, theme));
    }

    // A missing name is shown as "User" with the initial "U". Otherwise the name is shown as it is
    // and only the initial is upper-cased: "priya Raman" keeps its small p and gives "P".
    void profileHeader_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("showsEmail");
        QTest::newRow("nobody signed in") << false << ""
                                          << ""
                                          << "User"
                                          << "U" << false;
        // The e-mail is shown even when the name falls back to "User", so the two are decided
        // independently.
        QTest::newRow("no name") << true << ""
                                 << "a@lab.test"
                                 << "User"
                                 << "U" << true;
        QTest::newRow("name and e-mail") << true << "priya Raman"
                                         << "priya@lab.test"
                                         << "priya Raman"
                                         << "P" << true;
        QTest::newRow("no e-mail") << true << "Ann"
                                   << ""
                                   << "Ann"
                                   << "A" << false;
        QTest::newRow("a letter with an accent") << true << "élise"
                                                 << ""
                                                 << "élise"
                                                 << "É" << false;
        // This first letter takes two UTF-16 units in a QString. An initial cut after one QChar
        // would be half a pair, so it must be taken by code point.
        QTest::newRow("beyond the basic plane") << true << "\U0001D4D0nn"
                                                << ""
                                                << "\U0001D4D0nn"
                                                << "\U0001D4D0" << false;
    }

    void profileHeader()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, shownName);
        QFETCH(QString, initial);
        QFETCH(bool, showsEmail);
        ProfileMenuState menu;
        QSignalSpy changed(&menu, &ProfileMenuState::userChanged);
        auto *auth = m_container.read(authStateProvider);
        // An empty e-mail in the table is passed as no value, so those rows test an absent address
        // and not an empty one.
        if (signedIn)
            auth->setState(user(name, email.isEmpty() ? std::nullopt : std::optional<QString>(email)));
        else
            auth->setState(std::nullopt);
        // Exactly one signal is expected for each row, including the one that sets the state to
        // nobody.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(menu.name(), shownName);
        QCOMPARE(menu.initial(), initial);
        QCOMPARE(menu.email(), showsEmail ? email : QString());
        QCOMPARE(menu.showsEmail(), showsEmail);
        auth->setState(std::nullopt);
    }

    // The entry of the current theme is checked and drawn in the primary colour; a choice is
    // stored and applied at once.
    void themeEntries_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("checked");
        QTest::newRow("light") << 0 << "theme_light";
        QTest::newRow("dark") << 1 << "theme_dark";
        QTest::newRow("system") << 2 << "theme_system";
    }

    void themeEntries()
    {
        QFETCH(int, theme);
        QFETCH(QString, checked);
        ProfileMenuState menu;
        QSignalSpy changed(&menu, &ProfileMenuState::entriesChanged);
        // Each row starts from light, so choosing dark or system is a real change. For light the
        // second choice changes nothing, which is why the signal check below exempts theme 0.
        QVERIFY(menu.choose(ThemeSwitcherState::valueOf(ThemeState::light)));
        QVERIFY(menu.choose(ThemeSwitcherState::valueOf(ThemeState(theme))));
        QCOMPARE(QSettings().value(QStringLiteral("theme")).toInt(), theme);
        QCOMPARE(ThemeController::instance()->choice(), theme);
        QVERIFY(theme == 0 || changed.count() >= 1);
        const ColorScheme &scheme = ThemeController::instance()->current().colorScheme;
        QStringList themeValues;
        // The entries are built for the theme current at the call, so they are read after the
        // choice. The checked one has both its icon and its label in the primary colour, while the
        // others use two different colours for them.
        for (const AccountMenuEntry &entry : ProfileMenuState::entries()) {
            if (!entry.value.startsWith(QLatin1String("theme_")))
                continue;
            themeValues << entry.value;
            QCOMPARE(entry.checked, entry.value == checked);
            if (entry.checked) {
                QCOMPARE(entry.iconColor, scheme.primary);
                QCOMPARE(entry.labelColor, scheme.primary);
            } else {
                QCOMPARE(entry.iconColor, ThemeController::instance()->colors().textSecondary);
                QCOMPARE(entry.labelColor, scheme.onSurface);
            }
        }
        // This also guards the loop above, which would pass without checking anything if no entry
        // had the expected prefix.
        QCOMPARE(themeValues, QStringList({"theme_light", "theme_dark", "theme_system"}));
        // An unknown value is refused with false, even though it has the prefix of the theme
        // entries.
        QVERIFY(!menu.choose(QStringLiteral("theme_sepia")));
        themeProvider().setTheme(ThemeState::light);
    }

    // Profile, password, the three themes, the update check and, after a divider, the destructive
    // sign-out.
    void profileEntries()
    {
        QStringList values;
        // Flags are appended as marks, "!" for destructive and "/" for a divider before, so
        // "logout!/" has both. Since the other values carry no mark, the comparison also proves
        // that no other entry has either flag.
        for (const AccountMenuEntry &entry : ProfileMenuState::entries())
            values << entry.value + (entry.destructive ? "!" : "") + (entry.dividerBefore ? "/" : "");
        QCOMPARE(values,
            QStringList({"profile", "changePassword", "theme_light", "theme_dark", "theme_system",
                "checkForUpdates", "logout!/"}));
        // The entry is copied, because the list is a temporary that is gone after this statement
        // and a reference into it would dangle.
        const AccountMenuEntry logout = ProfileMenuState::entries().constLast();
        QCOMPARE(logout.label, QStringLiteral("Logout"));
        QCOMPARE(logout.iconColor, ThemeController::instance()->current().colorScheme.error);
        QCOMPARE(logout.labelColor, ThemeController::instance()->current().colorScheme.error);
        QVERIFY(ProfileMenuState().choose(QStringLiteral("checkForUpdates")));
    }

    // A popup drawn by a view of its own; one that is not dismissible ignores back, Escape and a
    // tap outside, and still closes with an answer.
    void ownViewPopups()
    {
        // The last argument makes the popup not dismissible. The view's name becomes the file name
        // of its QML address, and the map is handed on as the content's properties.
        std::unique_ptr<PresentationRequest> request(
            PresentationRequest::ownView(QStringLiteral("ChangePasswordDialog"), {{"a", 1}}, false));
        QCOMPARE(int(request->kind()), int(PresentationRequest::Own));
        QCOMPARE(request->hostView(), QUrl(QStringLiteral("qrc:/Halvo/ChangePasswordDialog.qml")));
        QCOMPARE(request->contentProperties().value("a").toInt(), 1);
        QSignalSpy close(request.get(), &PresentationRequest::closeRequested);
        // Dismissing is ignored without a signal, and the answer then asks to close exactly once.
        // The request still counts as answered after it has finished.
        request->dismiss();
        QCOMPARE(close.count(), 0);
        request->answer(true);
        QCOMPARE(close.count(), 1);
        request->finish();
        QVERIFY(request->answered());
        // Without the last two arguments the popup is dismissible, so dismiss() alone is enough to
        // start closing it.
        std::unique_ptr<PresentationRequest> dismissible(
            PresentationRequest::ownView(QStringLiteral("SignOutDialog")));
        QVERIFY(dismissible->dismissible());
        dismissible->dismiss();
        QVERIFY(dismissible->closing());
    }

    // The light and dark rows are paired with the opposite platform setting, which proves that an
    // explicit choice ignores the platform. Only the system rows follow it.
    void themeSwitcherIcon_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("darkIcon");
        QTest::newRow("light") << 0 << true << false;
        QTest::newRow("dark") << 1 << false << true;
        QTest::newRow("system, platform light") << 2 << false << false;
        QTest::newRow("system, platform dark") << 2 << true << true;
    }

    void themeSwitcherIcon()
    {
        QFETCH(int, theme);
        QFETCH(bool, systemDark);
        QFETCH(bool, darkIcon);
        // Qt derives the rest of the palette from this one button colour, so a dark grey gives a
        // dark palette and a light grey a light one. The check on systemDark() confirms that the
        // controller has noticed before the switcher is tried.
        QPalette palette(systemDark ? QColor(0x20, 0x20, 0x20) : QColor(0xF0, 0xF0, 0xF0));
        QGuiApplication::setPalette(palette);
        QCOMPARE(ThemeController::instance()->systemDark(), systemDark);
        ThemeSwitcherState switcher;
        QVERIFY(switcher.choose(ThemeSwitcherState::valueOf(ThemeState(theme))));
        QCOMPARE(switcher.showsDarkIcon(), darkIcon);
        // The static rule and the live switcher must agree for the same choice and platform
        // setting.
        QCOMPARE(ThemeSwitcherState::showsDarkIconFor(ThemeState(theme), systemDark), darkIcon);
        QCOMPARE(switcher.icon(), darkIcon ? AccountLook::darkMode() : AccountLook::lightMode());
        QCOMPARE(QSettings().value(QStringLiteral("theme")).toInt(), theme);
        themeProvider().setTheme(ThemeState::light);
        // A light palette is set again, so that a dark row does not leak into the next one.
        QGuiApplication::setPalette(QPalette(QColor(0xF0, 0xF0, 0xF0)));
    }

    // The three choices, the current one checked for assistive technology but drawn without a
    // check.
    void themeSwitcherEntries()
    {
        // Dark is chosen so that the checked entry is the middle one; a list that merely marked
        // its first entry would fail.
        themeProvider().setTheme(ThemeState::dark);
        QStringList rows;
        for (const AccountMenuEntry &entry : ThemeSwitcherState::entries()) {
            // The two flags are separate: checkable exposes the state to assistive technology,
            // while showsCheck would draw the mark.
            QVERIFY(entry.checkable);
            QVERIFY(!entry.showsCheck);
            rows << entry.label + QLatin1Char(' ') + entry.value + (entry.checked ? " checked" : "");
        }
        QCOMPARE(rows,
            QStringList(
                {"Light Mode theme_light", "Dark Mode theme_dark checked", "System Mode theme_system"}));
        // A value that belongs to the profile menu is not one of this switcher's choices, so it is
        // refused.
        QVERIFY(!ThemeSwitcherState::choose(QStringLiteral("profile")));
        themeProvider().setTheme(ThemeState::light);
    }

private:
    // Members are built in this order and destroyed in reverse, so the settings object is in place
    // before the container exists and outlasts it.
    test::IsolatedSettings m_settings;
    ProviderContainer m_container;
};

// The macro creates the application object before the test object, which the palette calls rely
// on. The moc output is included below because the Q_OBJECT class is defined in this source and
// not in a header.
QTEST_MAIN(AppBarTest)
#include "test_appbar.moc"
