/*
 * Tracks plugin keys and named channels, and routes static calls through whichever registry is
 * current. Plugins open their channels through the registrar they receive. Keys and channels are
 * kept apart: registering a key creates no channel.
 */
#include "platform/pluginregistry.h"

namespace halvo {

namespace {
// Turns null by itself when the registry is destroyed, and does not own it.
QPointer<PluginRegistry> g_current;
}

PluginRegistrar::PluginRegistrar(PluginRegistry *registry, QString key)
    : m_registry(registry)
    , m_key(std::move(key))
{
}

PlatformChannel *PluginRegistrar::channel(const QString &name) const
{
    return m_registry->channel(name);
}

PluginRegistry::PluginRegistry(QObject *parent)
    : QObject(parent)
{
}

PluginRegistry::~PluginRegistry()
{
    if (g_current == this)
        g_current = nullptr;
}

std::optional<PluginRegistrar> PluginRegistry::registrarFor(const QString &pluginKey)
{
    if (pluginKey.isEmpty() || m_keys.contains(pluginKey))
        return std::nullopt;
    // Recorded before the signal, so that a listener asking hasPlugin() already gets true.
    m_keys.append(pluginKey);
    emit pluginRegistered(pluginKey);
    return PluginRegistrar(this, pluginKey);
}

PlatformChannel *PluginRegistry::channel(const QString &name)
{
    auto it = m_channels.find(name);
    // The registry is the channel's parent, so returned pointers are valid only while the registry
    // lives.
    if (it == m_channels.end())
        it = m_channels.insert(name, new PlatformChannel(name, this));
    return it.value();
}

PluginRegistry *PluginRegistry::current()
{
    return g_current.data();
}

void PluginRegistry::setCurrent(PluginRegistry *registry)
{
    g_current = registry;
}

QCoro::Task<ChannelReply> PluginRegistry::call(QString channelName, QString method, QVariantMap arguments)
{
    QPointer<PluginRegistry> registry = g_current;
    // Looks up without creating, so an unknown name yields NO_PLUGIN instead of leaving an empty
    // channel behind.
    PlatformChannel *ch = registry ? registry->existingChannel(channelName) : nullptr;
    if (!ch)
        co_return ChannelReply::failure(
            QStringLiteral("NO_PLUGIN"), QStringLiteral("No plugin is registered for %1").arg(channelName));
    auto call = ch->invoke(std::move(method), std::move(arguments));
    co_return co_await std::move(call);
}

} // namespace halvo
