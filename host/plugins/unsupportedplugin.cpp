/*
 * Gives a channel a handler that ignores the arguments and answers each method as not implemented,
 * under the channel's name.
 */
#include "plugins/plugins.h"

namespace halvo::plugins {

void registerUnsupported(const PluginRegistrar &registrar, const QString &channelName)
{
    registrar.channel(channelName)
        ->setHandler([channelName](QString method, QVariantMap) -> QCoro::Task<ChannelReply> {
            co_return ChannelReply::notImplemented(channelName, method);
        });
}

} // namespace halvo::plugins
