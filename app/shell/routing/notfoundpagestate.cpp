#include "shell/routing/notfoundpagestate.h"

#include "backend/accessproviders.h"
#include "shell/routing/router.h"

namespace halvo {

NotFoundPageState::NotFoundPageState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_router(Router::instance())
{
}

void NotFoundPageState::goToDashboard()
{
    if (!m_router)
        return;
    // The descriptor the sign-in loaded; none yet, or none at all, is the fixed dashboard.
    ProviderContainer *container = ProviderContainer::instance();
    const AccessDescriptorHolder *holder = container ? container->read(accessDescriptorProvider) : nullptr;
    m_router->push(firstEntryRoute(holder && holder->value() ? *holder->value() : std::nullopt));
}

void NotFoundPageState::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    emit routerChanged();
}

} // namespace halvo
