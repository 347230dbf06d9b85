/*
 * Supplies the fixed destinations of the navigation drawer, works out which one the router is
 * showing, and navigates when another is opened. The active route is not stored but derived from
 * the router's location, so the router's stack signal is relayed as its change signal.
 */
#include "shell/navigationdrawerstate.h"

#include "shell/router.h"

#include <QVariantMap>

namespace halvo {

NavigationDrawerState::NavigationDrawerState(QObject *parent)
    : QObject(parent)
{
    setRouter(Router::instance());
}

QVariantList NavigationDrawerState::items()
{
    const auto item = [](const char *label, const char *route, const char *icon) {
        return QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("route"), QString::fromLatin1(route)},
            {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    return {
        item("Dashboard", "/dashboard", "layout-dashboard"),
        item("Labs", "/labs", "flask-conical"),
        item("Pharmacies", "/pharmacies", "pill"),
        item("Clinics", "/clinics", "building"),
    };
}

QString NavigationDrawerState::activeRoute() const
{
    if (!m_router)
        return {};
    const QString location = m_router->currentLocation();
    // Only an exact match counts: at "/labs" the Labs item is active, while at "/labs/12" no item
    // is and the result is empty.
    for (const QVariant &item : items()) {
        const QString route = item.toMap().value(QStringLiteral("route")).toString();
        if (route == location)
            return route;
    }
    return {};
}

bool NavigationDrawerState::open(const QString &route)
{
    if (!m_router || route.isEmpty() || route == activeRoute())
        return false;
    m_router->go(route);
    return true;
}

void NavigationDrawerState::setRouter(Router *router)
{
    if (m_router == router)
        return;
    // The old router is let go first, or its stack changes would keep raising `activeRouteChanged`
    // here.
    disconnect(m_connection);
    m_router = router;
    if (router)
        m_connection
            = connect(router, &Router::stackChanged, this, &NavigationDrawerState::activeRouteChanged);
    emit routerChanged();
    // Another router may stand at another location, so the active route is announced too.
    emit activeRouteChanged();
}

} // namespace halvo
