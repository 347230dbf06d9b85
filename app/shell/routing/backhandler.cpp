/*
 * Turns a back request into one action. handleBack() gathers the state (the topmost popup, the
 * dialogOpen flag, whether the router can pop), decide() ranks it without side effects, and the
 * switch carries the choice out. Leaving takes two steps: exitConfirmationRequested() asks, and a
 * later answerExit() holding true emits exitRequested().
 */
#include "shell/routing/backhandler.h"

#include "shell/routing/router.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace halvo {

BackHandler::BackHandler(QObject *parent)
    : QObject(parent)
    , m_router(Router::instance())
{
}

// The order of the checks is the priority: decide(false, true, true) gives CloseDialog, so the
// page below stays.
BackHandler::Decision BackHandler::decide(bool alreadyPopped, bool dialogOpen, bool canPop)
{
    if (alreadyPopped)
        return Ignore;
    if (dialogOpen)
        return CloseDialog;
    return canPop ? Pop : ConfirmExit;
}

QObject *BackHandler::topPopup(const QQuickWindow *window)
{
    if (!window)
        return nullptr;
    // Open popups lie in the window's overlay, drawn by their z, then in order.
    QObject *top = nullptr;
    double topZ = 0;
    for (const QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem *item : layer->childItems()) {
            if (!item->inherits("QQuickPopupItem") || !item->isVisible() || !item->parent())
                continue;
            // With equal z the later sibling is drawn above, hence >= rather than >. The item's
            // QObject parent is kept because closeOnEscape() needs the object that has closePolicy
            // and close().
            if (!top || item->z() >= topZ) {
                top = item->parent();
                topZ = item->z();
            }
        }
    }
    return top;
}

bool BackHandler::closeOnEscape(QObject *popup)
{
    constexpr int closeOnEscapeFlag = 0x10; // Popup.CloseOnEscape
    // A missing closePolicy reads as 0 and refuses; 0x11 & 0x10 is nonzero and closes.
    if (!popup || !(popup->property("closePolicy").toInt() & closeOnEscapeFlag))
        return false;
    return QMetaObject::invokeMethod(popup, "close");
}

BackHandler::Decision BackHandler::handleBack(bool alreadyPopped)
{
    QObject *popup = topPopup(m_window);
    // Without a router nothing can pop, so the request ends in ConfirmExit unless an earlier case
    // applies.
    const Decision decision = decide(alreadyPopped, m_dialogOpen || popup, m_router && m_router->canPop());
    switch (decision) {
    case Ignore:
        break;
    case CloseDialog:
        if (popup)
            closeOnEscape(popup);
        else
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
    // The type is checked first because a string such as "true" would also convert to true.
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

void BackHandler::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

void BackHandler::setDialogOpen(bool open)
{
    if (m_dialogOpen == open)
        return;
    m_dialogOpen = open;
    emit dialogOpenChanged();
}

} // namespace halvo
