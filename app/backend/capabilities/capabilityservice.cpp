/*
 * Connects the capability store to the user interface. init, loadCapabilities and clear each run
 * through step, which awaits the store's work, then copies its authorizer into m_state and emits
 * stateChanged. The holder made by the second provider starts from that state and follows it on
 * each signal. Work that throws publishes nothing, and the exception reaches whoever awaits the
 * step.
 */
#include "backend/capabilities/capabilityservice.h"

#include "backend/apiservice.h"

#include <QPointer>

namespace halvo {

namespace {
// Awaits one step of the store, then publishes unless the service went away.
QCoro::Task<> step(
    QPointer<CapabilityService> service, QCoro::Task<> work, void (CapabilityService::*publish)())
{
    co_await std::move(work);
    // The service may be destroyed during the wait; QPointer then reads as null.
    if (service)
        (service->*publish)();
}
} // namespace

CapabilityService::CapabilityService(std::shared_ptr<ApiService> http, QObject *parent)
    : QObject(parent)
    , m_auth(std::move(http))
    , m_state(CapabilityAuthorizer::empty())
{
}

void CapabilityService::publish()
{
    // Set before the signal, because listeners read state() while handling it.
    m_state = m_auth.authorizer();
    emit stateChanged();
}

QCoro::Task<> CapabilityService::init()
{
    return step(this, m_auth.init(), &CapabilityService::publish);
}

QCoro::Task<> CapabilityService::loadCapabilities(QStringList roles)
{
    return step(this, m_auth.loadCapabilities(std::move(roles)), &CapabilityService::publish);
}

QCoro::Task<> CapabilityService::clear()
{
    return step(this, m_auth.clear(), &CapabilityService::publish);
}

bool CapabilityService::hasCapability(const QString &requirement) const
{
    return m_auth.hasCapability(requirement);
}

const Provider<CapabilityService> capabilityServiceProvider{
    QStringLiteral("capabilityService"), [](ProviderContainer &) {
        return new CapabilityService;
    }};

const Provider<StateHolder<CapabilityAuthorizer>> capabilityAuthorizerProvider{
    QStringLiteral("capabilityAuthorizer"), [](ProviderContainer &container) {
        CapabilityService *service = container.read(capabilityServiceProvider);
        auto *holder = new StateHolder<CapabilityAuthorizer>(service->state());
        // With the holder as context object the connection ends when the holder is destroyed, so
        // the lambda does not run with a dangling holder.
        QObject::connect(service, &CapabilityService::stateChanged, holder, [holder, service]() {
            holder->setState(service->state());
        });
        return holder;
    }};

} // namespace halvo
