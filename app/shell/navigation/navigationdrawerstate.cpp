/*
 * Offers the capability-filtered fixed destinations to a drawer and moves the router when one is
 * chosen. The list is computed anew on each call, and the active route comes from comparing it
 * with the router's location. The router starts as the application's instance and can be replaced.
 */
#include "shell/navigation/navigationdrawerstate.h"

#include "backend/capabilities/capabilityservice.h"
#include "backend/providercontainer.h"
#include "shell/navigation/navdestination.h"
#include "shell/routing/router.h"

namespace halvo {

NavigationDrawerState::NavigationDrawerState(QObject *parent)
    : QObject(parent)
{
    setRouter(Router::instance());
}

QList<NavDestination> NavigationDrawerState::items()
{
    CapabilityAuthorizer authorizer;
    if (ProviderContainer *container = ProviderContainer::instance())
        authorizer = container->read(capabilityAuthorizerProvider)->state();
    return ShellNavigation::fallbackDestinations(authorizer);
}

QVariantList NavigationDrawerState::itemList()
{
    QVariantList list;
    for (const NavDestination &destination : items())
        list << QVariant::fromValue(destination);
    return list;
}

QString NavigationDrawerState::activeRoute() const
{
    if (!m_router)
        return {};
    const QString location = m_router->currentLocation();
    // With an item at "/labs", the location "/labs/7" marks nothing active, so open("/labs") still
    // navigates from there.
    for (const NavDestination &item : items()) {
        if (item.route() == location)
            return item.route();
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
    // Dropped before the new router is stored; otherwise the replaced one would go on emitting
    // activeRouteChanged here.
    disconnect(m_connection);
    m_router = router;
    if (router)
        m_connection
            = connect(router, &Router::stackChanged, this, &NavigationDrawerState::activeRouteChanged);
    emit routerChanged();
    emit activeRouteChanged();
}

} // namespace halvo
