/*
 * Derives the bar's look from the router's location, the media width, the shell scope and the
 * theme. Nothing derived is stored: the getters feed the live inputs to the static rule functions,
 * so correctness rests on a signal going out whenever an input changes. Router, scope and media
 * changes raise changed(), theme changes raise themeChanged().
 */
#include "shell/navigation/customappbarstate.h"

#include "shell/navigation/accountlook.h"
#include "shell/routing/shellnavigationscope.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

CustomAppBarState::CustomAppBarState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // The left button depends on the media width, so a resize has to make QML read it again.
    connect(this, &ViewState::mediaChanged, this, &CustomAppBarState::changed);
    setRouter(Router::instance());
    connect(ThemeController::instance(), &ThemeController::changed, this, &CustomAppBarState::themeChanged);
}

// The slash is part of the test, so only pages below a list have a back route: "/labs/42" gives
// "/labs", while "/labs" itself and "/labsearch" give none.
std::optional<QString> CustomAppBarState::getBackRoute(const QString &location)
{
    for (const char *list : {"/labs", "/pharmacies", "/clinics"}) {
        const QString route = QString::fromLatin1(list);
        if (location.startsWith(route + QLatin1Char('/')))
            return route;
    }
    return std::nullopt;
}

// A back route wins over the shell: the drawer button appears only without one and outside the
// shell. The limit is exclusive, so a width of 600 gives MobileBack and 601 gives DesktopBack.
CustomAppBarState::LeftButton CustomAppBarState::leftButtonFor(
    const std::optional<QString> &backRoute, double width, bool inShell)
{
    if (backRoute)
        return width > desktopBackAbove ? DesktopBack : MobileBack;
    return inShell ? NoButton : DrawerButton;
}

QString CustomAppBarState::tooltipOf(LeftButton button)
{
    switch (button) {
    case MobileBack:
        return QStringLiteral("Back");
    case DrawerButton:
        return QStringLiteral("Open drawer");
    case NoButton:
    case DesktopBack:
        break;
    }
    return {};
}

bool CustomAppBarState::showsBrandMarkFor(const std::optional<QString> &backRoute, bool inShell)
{
    return !backRoute && !inShell;
}

void CustomAppBarState::setRouter(Router *router)
{
    if (m_router == router)
        return;
    // Drops the link to the previous router first; otherwise its stack changes would go on
    // refreshing a bar that no longer shows it.
    disconnect(m_routerConnection);
    m_router = router;
    if (router)
        m_routerConnection = connect(router, &Router::stackChanged, this, &CustomAppBarState::changed);
    emit routerChanged();
    emit changed();
}

void CustomAppBarState::setShellScope(QObject *scope)
{
    if (m_shellScope == scope)
        return;
    m_shellScope = scope;
    emit changed();
}

// The guarded pointer turns null when the router is destroyed; the location is then empty, which
// yields no back route.
QString CustomAppBarState::location() const
{
    return m_router ? m_router->currentLocation() : QString();
}

bool CustomAppBarState::inShell() const
{
    return ShellNavigationScope::of(m_shellScope);
}

QColor CustomAppBarState::background() const
{
    const ThemeController *theme = ThemeController::instance();
    return theme->dark() ? theme->colors().surface : QColor(Qt::white);
}

QColor CustomAppBarState::foreground() const
{
    return ThemeController::instance()->dark() ? QColor(Qt::white) : QColor(Qt::black);
}

AppIconData CustomAppBarState::backIcon()
{
    return AccountLook::back();
}

AppIconData CustomAppBarState::drawerIcon()
{
    return AccountLook::drawer();
}

AppIconData CustomAppBarState::brandIcon()
{
    return AccountLook::brand();
}

bool CustomAppBarState::back()
{
    if (!m_router)
        return false;
    if (m_router->canPop())
        return m_router->pop();
    // Reached when there is nothing to pop, as when "/clinics/7" is the first page on the stack:
    // the bar then goes to "/clinics".
    const std::optional<QString> route = backRoute();
    if (!route)
        return false;
    m_router->go(*route);
    return true;
}

} // namespace halvo
