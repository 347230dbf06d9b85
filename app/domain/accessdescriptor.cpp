/*
 * Ties the JSON keys of navigation items and access descriptors to their fields. An item nests
 * further items through its children list, so one descriptor can carry a whole menu tree.
 */
#include "domain/accessdescriptor.h"

#include "domain/recordimpl.h"

namespace halvo {

// A child is itself a NavItem, so this one field list describes items at any depth.
HALVO_RECORD(NavItem, field("id", &F::id), field("label", &F::label), field("route", &F::route),
    field("icon", &F::icon), field("iconType", &F::iconType), field("placement", &F::placement).orDefault(),
    field("order", &F::order).orDefault(), field("entity", &F::entity), field("entityId", &F::entityId),
    field("requiredCapabilities", &F::requiredCapabilities).orDefault(),
    field("children", &F::children).orDefault())

HALVO_RECORD(AccessDescriptor, field("landingRoute", &F::landingRoute),
    field("verticals", &F::verticals).orDefault(), field("navigation", &F::navigation).orDefault())

} // namespace halvo
