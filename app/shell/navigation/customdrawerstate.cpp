/*
 * Backs the side drawer: it marks the fixed destination at the router's location, navigates on a
 * choice, and supplies theme colours and images. The active route is worked out from the router at
 * each read; stack changes and a change of router only announce that it may differ. Colours are
 * likewise looked up at each call, so a theme change needs no more than its signal. Text colours
 * are adjusted to the gradient behind them by textAt().
 */
#include "shell/navigation/customdrawerstate.h"

#include "shell/navigation/accountlook.h"
#include "shell/navigation/signout.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/contrast.h"
#include "shell/theme/themecontroller.h"

#include <QFile>

#include <algorithm>

namespace halvo {

namespace {

QColor token(ColorTheme role)
{
    return ColorHelper::getColor(role, ThemeController::instance()->current());
}

} // namespace

CustomDrawerState::CustomDrawerState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    setRouter(Router::instance());
    connect(ThemeController::instance(), &ThemeController::changed, this, &CustomDrawerState::themeChanged);
}

QList<NavDestination> CustomDrawerState::items()
{
    return ShellNavigation::fixedDestinations();
}

QVariantList CustomDrawerState::itemList()
{
    QVariantList list;
    for (const NavDestination &destination : items())
        list << QVariant::fromValue(destination);
    return list;
}

// The comparison is exact, so at "/labs/42" no item is marked and open("/labs") still navigates
// back to the list.
QString CustomDrawerState::activeRoute() const
{
    if (!m_router)
        return {};
    const QString location = m_router->currentLocation();
    for (const NavDestination &item : items()) {
        if (item.route() == location)
            return item.route();
    }
    return {};
}

// An empty active route means that no item matches. Without the first test an empty argument would
// then count as active.
bool CustomDrawerState::isActive(const QString &route) const
{
    return !route.isEmpty() && route == activeRoute();
}

bool CustomDrawerState::open(const QString &route)
{
    if (!m_router || route.isEmpty() || isActive(route))
        return false;
    m_router->go(route);
    return true;
}

// The context is handed over as a guarded pointer, which turns null if the object is destroyed in
// the meantime.
void CustomDrawerState::signOut(QObject *context)
{
    SignOut::confirm(QPointer<QObject>(context), signOutMessage());
}

QUrl CustomDrawerState::headerImage()
{
    if (!QFile::exists(headerImagePath()))
        return {};
    // The resource path starts with ":/", the form QFile takes. Putting "qrc" before it gives the
    // "qrc:/..." form that QML loads.
    return QUrl(QStringLiteral("qrc") + headerImagePath());
}

AppIconData CustomDrawerState::tileIcon()
{
    return AccountLook::brand();
}

AppIconData CustomDrawerState::signOutIcon()
{
    return AccountLook::drawerSignOut();
}

QColor CustomDrawerState::backgroundBegin()
{
    return token(ColorTheme::BACKGROUND_SURFACE);
}

QColor CustomDrawerState::tileBegin()
{
    return token(ColorTheme::PRIMARY);
}

QColor CustomDrawerState::tileEnd()
{
    return token(ColorTheme::BRAND_ACCENT);
}

QColor CustomDrawerState::primary()
{
    return token(ColorTheme::PRIMARY);
}

QColor CustomDrawerState::textSecondary()
{
    return token(ColorTheme::TEXT_SECONDARY);
}

QColor CustomDrawerState::activeTint()
{
    return token(ColorTheme::BACKGROUND_SOFT);
}

QColor CustomDrawerState::error()
{
    return token(ColorTheme::ERROR);
}

// Finds the background under the area's two corners, lays the tint over it, and asks for a shade
// of the colour that is readable on both.
QColor CustomDrawerState::textAt(
    const QColor &color, const QRectF &area, const QSizeF &size, const QColor &tint)
{
    // The background's colour at a point: along the diagonal from the top left to the bottom right.
    const QColor begin = backgroundBegin().toRgb();
    const QColor end = backgroundEnd().toRgb();
    const double span = size.width() * size.width() + size.height() * size.height();
    // Projects the point onto the diagonal: 0 at the top left, 1 at the bottom right. In a 300 by
    // 800 drawer the point (0, 400) gives 320000 / 730000, about 0.44. The clamp holds points
    // outside the drawer to the end colours, and a drawer without a size yet uses the begin colour
    // instead of dividing by zero.
    const auto groundAt = [&](const QPointF &point) {
        const double t = span > 0
            ? std::clamp((point.x() * size.width() + point.y() * size.height()) / span, 0.0, 1.0)
            : 0.0;
        const auto mix = [t](double from, double to) {
            return static_cast<float>(from + (to - from) * t);
        };
        const QColor ground = QColor::fromRgbF(mix(begin.redF(), end.redF()),
            mix(begin.greenF(), end.greenF()), mix(begin.blueF(), end.blueF()));
        return Contrast::over(tint, ground);
    };
    // The position on the gradient grows with both x and y, so these two corners are the extremes
    // of the area and the ground elsewhere in it lies between them.
    return Contrast::readable(color, {groundAt(area.topLeft()), groundAt(area.bottomRight())});
}

void CustomDrawerState::setRouter(Router *router)
{
    if (m_router == router)
        return;
    disconnect(m_connection);
    m_router = router;
    if (router)
        m_connection = connect(router, &Router::stackChanged, this, &CustomDrawerState::activeRouteChanged);
    emit routerChanged();
    emit activeRouteChanged();
}

} // namespace halvo
