#pragma once

#include "shell/icons/appicon.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class AccessDescriptor;
class CapabilityAuthorizer;
class NavItem;

// One item of the navigation shell. Immutable.
class NavDestination {
    Q_GADGET
    QML_VALUE_TYPE(navDestination)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(QString route READ route CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData icon READ icon CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData selectedIcon READ selectedIcon CONSTANT FINAL)
    Q_PROPERTY(QString capability READ capabilityText CONSTANT FINAL)
    Q_PROPERTY(QString entityId READ entityIdText CONSTANT FINAL)
    Q_PROPERTY(int order READ orderValue CONSTANT FINAL)

public:
    NavDestination() = default;
    NavDestination(QString label, AppIconData icon, AppIconData selectedIcon, QString route,
        std::optional<QString> capability = std::nullopt, std::optional<QString> entity = std::nullopt,
        std::optional<QString> entityId = std::nullopt, qint64 order = 0);

    // Label, route, entity, identifier and order from the item; both icons from its icon name
    // (the table's default without one). Children, placement and required capabilities are
    // not used.
    static NavDestination fromNavItem(const NavItem &item);

    // "/dashboard" takes "/dashboard", "/" and the empty location only; any other route takes
    // itself and whatever continues it with "/" or "?".
    bool matches(const QString &location) const;

    const QString &label() const { return m_label; }
    const AppIconData &icon() const { return m_icon; }
    const AppIconData &selectedIcon() const { return m_selectedIcon; }
    const QString &route() const { return m_route; }
    const std::optional<QString> &capability() const { return m_capability; }
    const std::optional<QString> &entity() const { return m_entity; }
    const std::optional<QString> &entityId() const { return m_entityId; }
    qint64 order() const { return m_order; }

    QString capabilityText() const { return m_capability.value_or(QString()); }
    QString entityIdText() const { return m_entityId.value_or(QString()); }
    int orderValue() const { return static_cast<int>(m_order); }

    bool operator==(const NavDestination &) const = default;

private:
    QString m_label;
    AppIconData m_icon;
    AppIconData m_selectedIcon;
    QString m_route;
    std::optional<QString> m_capability;
    std::optional<QString> m_entity;
    std::optional<QString> m_entityId;
    qint64 m_order = 0;
};

// The lab, pharmacy or clinic whose pages a location shows.
struct EntityContext {
    QString entity; // "LAB", "PHARMACY" or "CLINIC"
    QString entityId;
    bool operator==(const EntityContext &) const = default;
};

namespace ShellNavigation {

// "/labs/<id>...", "/pharmacies/<id>..." and "/clinics/<id>..." name an entity.
std::optional<EntityContext> entityContext(const QString &location);

// The fixed destinations: Dashboard, Labs, Pharmacies and Clinics, each with the capability that
// the shell's fallback asks for (none for Dashboard).
QList<NavDestination> fixedDestinations();

// The fixed destinations the user may see: each kept when it names no capability, when the user
// holds none at all, or when the authorizer grants it.
QList<NavDestination> fallbackDestinations(const CapabilityAuthorizer &authorizer);

// The descriptor's items without an entity identifier, by order (stable); the fallback when
// there is no descriptor or its navigation is empty.
QList<NavDestination> globalItems(
    const std::optional<AccessDescriptor> &descriptor, const CapabilityAuthorizer &authorizer);

// The items of one entity (identifier compared, kind not) from a descriptor, by order.
QList<NavDestination> itemsOfEntity(const AccessDescriptor &descriptor, const QString &entityId);

// The route of the longest matching item, global items first; the first of equal length wins.
// Empty when nothing matches.
QString activeRoute(
    const QList<NavDestination> &global, const QList<NavDestination> &entity, const QString &location);

} // namespace ShellNavigation

} // namespace halvo
