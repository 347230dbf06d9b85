#pragma once

// Where a signed-in user lands and what the navigation shows, as the server describes it.

#include "domain/recordkit.h"

namespace halvo {

class NavItem;

struct NavItemFields {
    QString id;
    QString label;
    QString route;
    std::optional<QString> icon;
    std::optional<QString> iconType;
    QString placement = QStringLiteral("primary");
    qint64 order = 0;
    std::optional<QString> entity;
    std::optional<QString> entityId;
    List<QString> requiredCapabilities;
    List<NavItem> children;
};

// One navigation item; items without an entity identifier are global.
class NavItem final : public Record<NavItem, NavItemFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const QString &label() const { return d.label; }
    const QString &route() const { return d.route; }
    const std::optional<QString> &icon() const { return d.icon; }
    const std::optional<QString> &iconType() const { return d.iconType; }
    const QString &placement() const { return d.placement; }
    qint64 order() const { return d.order; }
    const std::optional<QString> &entity() const { return d.entity; }
    const std::optional<QString> &entityId() const { return d.entityId; }
    const List<QString> &requiredCapabilities() const { return d.requiredCapabilities; }
    const List<NavItem> &children() const { return d.children; }
};

struct AccessDescriptorFields {
    std::optional<QString> landingRoute;
    List<QString> verticals;
    List<NavItem> navigation;
};

// The landing route, the business kinds and the navigation items of a user or of one entity.
class AccessDescriptor final : public Record<AccessDescriptor, AccessDescriptorFields> {
public:
    using Record::Record;
    const std::optional<QString> &landingRoute() const { return d.landingRoute; }
    const List<QString> &verticals() const { return d.verticals; }
    const List<NavItem> &navigation() const { return d.navigation; }
};

extern template class Record<NavItem, NavItem::Fields>;
extern template class Record<AccessDescriptor, AccessDescriptor::Fields>;

} // namespace halvo
