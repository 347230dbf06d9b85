#pragma once

#include "platform/platformchannel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace halvo {

class PluginRegistry;

// What one plugin is given at registration: a way to open its named channels.
class PluginRegistrar {
public:
    PluginRegistrar(PluginRegistry *registry, QString key);

    QString key() const { return m_key; }
    // The channel of that name, made on first use; the registry owns it.
    PlatformChannel *channel(const QString &name) const;

private:
    PluginRegistry *m_registry;
    QString m_key;
};

// The plugins that the host registered and the channels they answer on. The application
// module reaches platform features only through the current registry's channels.
class PluginRegistry : public QObject {
    Q_OBJECT
public:
    explicit PluginRegistry(QObject *parent = nullptr);
    ~PluginRegistry() override;

    // Hands out the registrar for a plugin key; a key is registered once, a second request
    // for it answers nothing.
    std::optional<PluginRegistrar> registrarFor(const QString &pluginKey);

    bool hasPlugin(const QString &pluginKey) const { return m_keys.contains(pluginKey); }
    // Keys in the order the plugins registered.
    QStringList registeredKeys() const { return m_keys; }

    PlatformChannel *channel(const QString &name);
    PlatformChannel *existingChannel(const QString &name) const { return m_channels.value(name); }

    // The registry of the running program, set by the host (or by a test).
    static PluginRegistry *current();
    static void setCurrent(PluginRegistry *registry);

    // Calls a channel of the current registry; without a registry or a plugin on that
    // channel the answer is an error, never a crash.
    static QCoro::Task<ChannelReply> call(QString channelName, QString method, QVariantMap arguments = {});

signals:
    void pluginRegistered(const QString &pluginKey);

private:
    QStringList m_keys;
    QHash<QString, PlatformChannel *> m_channels;
};

} // namespace halvo
