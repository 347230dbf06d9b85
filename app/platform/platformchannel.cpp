/*
 * Carries a call to whichever handler is installed and brings back a reply holding either a value
 * or an error code with a message. A missing handler is also answered as a failed reply, so
 * callers check for it in the same way.
 */
#include "platform/platformchannel.h"

namespace halvo {

ChannelReply ChannelReply::success(QVariant value)
{
    return ChannelReply{true, std::move(value), {}, {}};
}

ChannelReply ChannelReply::failure(QString code, QString message)
{
    return ChannelReply{false, {}, std::move(code), std::move(message)};
}

ChannelReply ChannelReply::notImplemented(const QString &channel, const QString &method)
{
    return failure(QStringLiteral("UNIMPLEMENTED"),
        QStringLiteral("%1.%2 is not implemented on this platform").arg(channel, method));
}

PlatformChannel::PlatformChannel(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

// An empty handler is accepted and makes invoke() answer NO_HANDLER again.
void PlatformChannel::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

QCoro::Task<ChannelReply> PlatformChannel::invoke(QString method, QVariantMap arguments)
{
    if (!m_handler)
        co_return ChannelReply::failure(
            QStringLiteral("NO_HANDLER"), QStringLiteral("No plugin answers on channel %1").arg(m_name));
    // Keep the handler alive for the call even if it is replaced meanwhile.
    const Handler handler = m_handler;
    // Nothing is caught here, so an exception from the handler reaches the awaiting caller.
    auto call = handler(std::move(method), std::move(arguments));
    co_return co_await std::move(call);
}

} // namespace halvo
