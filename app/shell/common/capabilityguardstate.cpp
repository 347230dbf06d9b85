/*
 * Answers whether the authorizer grants one named capability, working it out on each read and
 * keeping no verdict. The capability, the message and the authorizer itself all report through the
 * one changed() signal, so bindings to any of them are re-evaluated together.
 */
#include "shell/common/capabilityguardstate.h"

#include "backend/capabilities/capabilityservice.h"

namespace halvo {

CapabilityGuardState::CapabilityGuardState(QObject *parent)
    : CapabilityGuardState(ProviderContainer::instance(), parent)
{
}

CapabilityGuardState::CapabilityGuardState(ProviderContainer *container, QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_authorizer(container->read(capabilityAuthorizerProvider))
{
    connect(m_authorizer, &StateSignals::changed, this, &CapabilityGuardState::changed);
}

void CapabilityGuardState::setCapability(const QString &capability)
{
    if (capability == m_capability)
        return;
    m_capability = capability;
    emit changed();
}

void CapabilityGuardState::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit changed();
}

bool CapabilityGuardState::granted() const
{
    // Access is denied once the authorizer's holder is gone, as the QPointer is then null.
    return m_authorizer && m_authorizer->state().hasCapability(m_capability);
}

} // namespace halvo
