#pragma once

#include "backend/providercontainer.h"
#include "backend/providerholders.h"
#include "domain/laborderuiconfig.h"

namespace halvo {

// Loading, the configuration, or the error "UI config response returned null data".
using LabOrderUIConfigNotifier = AsyncHolder<LabOrderUIConfig>;

extern const Provider<LabOrderUIConfigNotifier> labOrderUIConfigProvider;

// The loader: the configuration the envelope carries (its success flag is not consulted).
QCoro::Task<LabOrderUIConfig> fetchLabOrderUIConfig();

// Refreshes the configuration after sign-in; a failure is printed, never thrown.
QCoro::Task<> prewarmLabOrderUIConfig(ProviderContainer *container);

} // namespace halvo
