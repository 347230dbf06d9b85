/*
 * Finds what encloses a view and closes it: the window's presenter is asked for the request
 * hosting the view's item, and the router is used when there is none. The attached methods pass
 * their attachee to the static ones, which C++ callers use directly.
 */
#include "shell/feedback/contextnavigator.h"

#include "shell/feedback/viewcontext.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include <QQuickItem>

namespace halvo {

ContextNavigator::ContextNavigator(QObject *attachee)
    : QObject(attachee)
    , m_attachee(attachee)
{
}

ContextNavigator *ContextNavigator::qmlAttachedProperties(QObject *object)
{
    return new ContextNavigator(object);
}

bool ContextNavigator::pop(const QVariant &value)
{
    return popFrom(m_attachee, value);
}

bool ContextNavigator::maybePop()
{
    return maybePopFrom(m_attachee);
}

PresentationRequest *ContextNavigator::enclosingPopup(QObject *context)
{
    WidgetPresenterState *presenter = WidgetPresenterState::forWindow(ViewContext::windowOf(context));
    return presenter ? presenter->requestHosting(ViewContext::itemOf(context)) : nullptr;
}

bool ContextNavigator::popFrom(QObject *context, const QVariant &value)
{
    if (PresentationRequest *popup = enclosingPopup(context)) {
        // True is returned even if the popup is already closing and ignores this answer, so a
        // repeated call does not go on to pop the router's page.
        popup->answer(value);
        return true;
    }
    return Router::instance()->popWithResult(value);
}

bool ContextNavigator::maybePopFrom(QObject *context)
{
    return popFrom(context, {});
}

} // namespace halvo
