#include "shell/navigation/navigationdrawerstate.h"

#include "backend/capabilityservice.h"
#include "backend/providercontainer.h"
#include "shell/navigation/navdestination.h"
#include "shell/routing/router.h"

#include <QVariantMap>

namespace halvo {

NavigationDrawerState::NavigationDrawerState(QObject *parent)
    : QObject(parent)
{
    setRouter(Router::instance());
}

QVariantList NavigationDrawerState::items()
{
    // The shell's fixed destinations, filtered by the signed-in user's capabilities.
    CapabilityAuthorizer authorizer;
    if (ProviderContainer *container = ProviderContainer::instance())
        authorizer = container->read(capabilityAuthorizerProvider)->state();
    QVariantList items;
    for (const NavDestination &destination : ShellNavigation::fallbackDestinations(authorizer))
        items << QVariantMap{
            {QStringLiteral("label"), destination.label()}, {QStringLiteral("route"), destination.route()}};
    return items;
}

QString NavigationDrawerState::activeRoute() const
{
    if (!m_router)
        return {};
    const QString location = m_router->currentLocation();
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
    disconnect(m_connection);
    m_router = router;
    if (router)
        m_connection
            = connect(router, &Router::stackChanged, this, &NavigationDrawerState::activeRouteChanged);
    emit routerChanged();
    emit activeRouteChanged();
}

} // namespace halvo
