#pragma once

#include <QStringList>

namespace halvo {

class PluginRegistry;

// The plugin keys in their order of registration.
QStringList generatedPluginKeys();

// Registers every native plugin with the registry, in the fixed order, once each.
void RegisterGeneratedPlugins(PluginRegistry *registry);

} // namespace halvo
