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

// The loaders behind the providers.
QCoro::Task<std::optional<AccessDescriptor>> fetchAccessDescriptor();
QCoro::Task<std::optional<AccessDescriptor>> fetchAccessContext(AccessContextKey key);

} // namespace halvo
