#include "shell/routing/backhandler.h"

#include "shell/routing/router.h"

namespace halvo {

BackHandler::BackHandler(QObject *parent)
    : QObject(parent)
    , m_router(Router::instance())
{
}

BackHandler::Decision BackHandler::decide(bool alreadyPopped, bool dialogOpen, bool canPop)
{
    if (alreadyPopped)
        return Ignore;
    if (dialogOpen)
        return CloseDialog;
    return canPop ? Pop : ConfirmExit;
}

BackHandler::Decision BackHandler::handleBack(bool alreadyPopped)
{
    const Decision decision = decide(alreadyPopped, m_dialogOpen, m_router && m_router->canPop());
    switch (decision) {
    case Ignore:
        break;
    case CloseDialog:
        emit closeDialogRequested();
        break;
    case Pop:
        m_router->pop();
        break;
    case ConfirmExit:
        emit exitConfirmationRequested();
        break;
    }
    return decision;
}

void BackHandler::answerExit(const QVariant &answer)
{
    if (answer.typeId() == QMetaType::Bool && answer.toBool())
        emit exitRequested();
}

void BackHandler::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    emit routerChanged();
}

void BackHandler::setDialogOpen(bool open)
{
    if (m_dialogOpen == open)
        return;
    m_dialogOpen = open;
    emit dialogOpenChanged();
}

} // namespace halvo
