#pragma once

#include "backend/providercontainer.h"
#include "backend/providerholders.h"
#include "domain/accessdescriptor.h"

#include <optional>
#include <utility>

namespace halvo {

using AccessDescriptorHolder = AsyncHolder<std::optional<AccessDescriptor>>;
// An entity kind and its identifier, such as ("LAB", "42").
using AccessContextKey = std::pair<QString, QString>;

// The user's descriptor: null on any failure and when it has no navigation items. Never
// ends in an error. Sign-in invalidates it and awaits a fresh one.
extern const Provider<AccessDescriptorHolder> accessDescriptorProvider;
// One entity's descriptor, fetched on first use of each key and kept: null on any failure.
extern const ProviderFamily<AccessDescriptorHolder, AccessContextKey> accessContextProvider;

// Where the account's navigation starts, the page it lands on: the route of its descriptor's first
// global item by order, else the first item by order of the entity its first entity item names;
// "/dashboard", the first of the shell's fixed destinations, without a descriptor.
QString firstEntryRoute(const std::optional<AccessDescriptor> &descriptor);

// The loaders behind the providers.
QCoro::Task<std::optional<AccessDescriptor>> fetchAccessDescriptor();
QCoro::Task<std::optional<AccessDescriptor>> fetchAccessContext(AccessContextKey key);

} // namespace halvo
