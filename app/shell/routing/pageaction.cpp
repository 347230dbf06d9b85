/*
 * Wraps a callback in a QObject; an empty callback, a null handle or another kind of object runs
 * nothing.
 */
#include "shell/routing/pageaction.h"

namespace halvo {

PageAction::PageAction(std::function<void()> action, QObject *parent)
    : QObject(parent)
    , m_action(std::move(action))
{
}

void PageAction::run()
{
    if (m_action)
        m_action();
}

void PageAction::run(QObject *handle)
{
    if (auto *action = qobject_cast<PageAction *>(handle))
        action->run();
}

} // namespace halvo
