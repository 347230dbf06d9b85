#include "shell/routing/notfoundpagestate.h"

#include "shell/routing/router.h"

namespace halvo {

NotFoundPageState::NotFoundPageState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_router(Router::instance())
{
}

void NotFoundPageState::goToDashboard()
{
    if (m_router)
        m_router->push(QStringLiteral("/dashboard"));
}

void NotFoundPageState::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    emit routerChanged();
}

} // namespace halvo
