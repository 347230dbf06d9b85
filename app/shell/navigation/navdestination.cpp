/*
 * Builds the navigation entries of the shell and decides which one is marked. Entries come from
 * the server's access descriptor, split into global ones and those of a single entity; without
 * descriptor entries the fixed list, filtered by capability, takes their place. activeRoute() then
 * compares both lists with the location through matches(). The functions keep no state between
 * calls, so callers ask again when the descriptor, the capabilities or the location change.
 */
#include "shell/navigation/navdestination.h"

#include "backend/capabilities/capabilityauthorizer.h"
#include "domain/accessdescriptor.h"
#include "shell/icons/iconhelper.h"

#include <QUrl>

#include <algorithm>

namespace halvo {

namespace {

const QString kDashboard = QStringLiteral("/dashboard");

AppIconData lucideIcon(const std::optional<QString> &name)
{
    return AppIconData(IconHelper::getLucideIcon(name.value_or(QString())));
}

// The sort is stable, so entries with the same order keep the sequence in which the server sent
// them.
QList<NavDestination> sortedByOrder(QList<NavDestination> items)
{
    std::stable_sort(items.begin(), items.end(), [](const NavDestination &a, const NavDestination &b) {
        return a.order() < b.order();
    });
    return items;
}

} // namespace

NavDestination::NavDestination(QString label, AppIconData icon, AppIconData selectedIcon, QString route,
    std::optional<QString> capability, std::optional<QString> entity, std::optional<QString> entityId,
    qint64 order)
    : m_label(std::move(label))
    , m_icon(std::move(icon))
    , m_selectedIcon(std::move(selectedIcon))
    , m_route(std::move(route))
    , m_capability(std::move(capability))
    , m_entity(std::move(entity))
    , m_entityId(std::move(entityId))
    , m_order(order)
{
}

// The same glyph serves for the plain and the selected state. No capability is set, since entries
// of the descriptor are not filtered by capability here.
NavDestination NavDestination::fromNavItem(const NavItem &item)
{
    const AppIconData icon = lucideIcon(item->icon);
    return NavDestination(
        item->label, icon, icon, item->route, std::nullopt, item->entity, item->entityId, item->order);
}

// Tells whether the location is the route itself or lies below it. The dashboard also stands for
// the root and for an empty location, and is compared as a whole.
bool NavDestination::matches(const QString &location) const
{
    if (m_route == kDashboard)
        return location == kDashboard || location == QStringLiteral("/") || location.isEmpty();
    if (location == m_route)
        return true;
    if (!location.startsWith(m_route))
        return false;
    // The location is longer than the route here, so the index is valid. The next character must
    // end the path segment: for "/labs", both "/labs/42" and "/labs?page=2" match, but
    // "/labsearch" does not.
    const QChar next = location.at(m_route.size());
    return next == QLatin1Char('/') || next == QLatin1Char('?');
}

namespace ShellNavigation {

// Reads the entity from the first two path segments: "/labs/42/orders?tab=1" gives LAB and "42".
// The query is cut off first so that it cannot become part of the id. A list page such as "/labs"
// has one segment and so no entity.
std::optional<EntityContext> entityContext(const QString &location)
{
    const QString path = QUrl(location).path();
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() < 2)
        return std::nullopt;
    static const QList<std::pair<QString, QString>> kinds = {{QStringLiteral("labs"), QStringLiteral("LAB")},
        {QStringLiteral("pharmacies"), QStringLiteral("PHARMACY")},
        {QStringLiteral("clinics"), QStringLiteral("CLINIC")}};
    for (const auto &[segment, entity] : kinds) {
        if (segments.at(0) == segment)
            return EntityContext{entity, segments.at(1)};
    }
    return std::nullopt;
}

QList<NavDestination> fixedDestinations()
{
    const auto destination
        = [](const char *label, const char *route, std::optional<QString> capability, const char *icon) {
              const AppIconData glyph = lucideIcon(QString::fromLatin1(icon));
              return NavDestination(QString::fromLatin1(label), glyph, glyph, QString::fromLatin1(route),
                  std::move(capability));
          };
    return {
        destination("Dashboard", "/dashboard", std::nullopt, "layout-dashboard"),
        destination("Labs", "/labs", QStringLiteral("LAB:READ"), "flask-conical"),
        destination("Pharmacies", "/pharmacies", QStringLiteral("PHARMACY:READ"), "pill"),
        destination("Clinics", "/clinics", QStringLiteral("CLINIC:READ"), "building"),
    };
}

QList<NavDestination> fallbackDestinations(const CapabilityAuthorizer &authorizer)
{
    QList<NavDestination> kept;
    for (const NavDestination &item : fixedDestinations()) {
        // An entry stays if it needs no capability or the authorizer grants it. An empty
        // authorizer hides nothing, so the whole fixed list shows. With LAB:READ as the only
        // grant, Dashboard and Labs remain.
        if (!item.capability() || authorizer.isEmpty() || authorizer.hasCapability(*item.capability()))
            kept.append(item);
    }
    return kept;
}

QList<NavDestination> globalItems(
    const std::optional<AccessDescriptor> &descriptor, const CapabilityAuthorizer &authorizer)
{
    // The fallback is for a missing descriptor or an empty navigation list. If the list has
    // entries but all belong to entities, the result is empty and the fixed entries do not step
    // in.
    if (!descriptor || (*descriptor)->navigation.size() == 0)
        return fallbackDestinations(authorizer);
    QList<NavDestination> items;
    for (const NavItem &item : (*descriptor)->navigation) {
        if (!item->entityId)
            items.append(NavDestination::fromNavItem(item));
    }
    return sortedByOrder(std::move(items));
}

QList<NavDestination> itemsOfEntity(const AccessDescriptor &descriptor, const QString &entityId)
{
    QList<NavDestination> items;
    for (const NavItem &item : descriptor->navigation) {
        // An absent entity id equals no string, not even an empty one, so global entries never get
        // in here.
        if (item->entityId == entityId)
            items.append(NavDestination::fromNavItem(item));
    }
    return sortedByOrder(std::move(items));
}

// Picks the longest matching route, so the most specific entry is marked: at "/labs/42/orders" an
// entity entry with that route wins over the global "/labs". On equal length the earlier entry
// stays, and global entries come first. The result is empty when nothing matches.
QString activeRoute(
    const QList<NavDestination> &global, const QList<NavDestination> &entity, const QString &location)
{
    const NavDestination *best = nullptr;
    for (const QList<NavDestination> *list : {&global, &entity}) {
        for (const NavDestination &item : *list) {
            if (item.matches(location) && (!best || item.route().size() > best->route().size()))
                best = &item;
        }
    }
    return best ? best->route() : QString();
}

} // namespace ShellNavigation

} // namespace halvo
