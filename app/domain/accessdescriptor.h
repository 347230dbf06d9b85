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
};

extern template class Record<NavItem, NavItem::Fields>;
extern template class Record<AccessDescriptor, AccessDescriptor::Fields>;

} // namespace halvo
