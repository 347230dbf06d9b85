/*
 * Shares one State between the answering copies and the waiter, while a separate Guard counts the
 * answering copies and resolves to none when the last one goes.
 */
#include "shell/routing/pendinganswer.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace halvo {

PendingAnswer::PendingAnswer()
    : m_state(std::make_shared<State>())
    , m_guard(std::make_shared<Guard>())
{
    m_guard->state = m_state;
}

void PendingAnswer::resolve(std::optional<QVariant> value) const
{
    resolveState(m_state, std::move(value));
}

PendingAnswer::Guard::~Guard()
{
    if (state)
        resolveState(state, std::nullopt);
}

void PendingAnswer::resolveState(const std::shared_ptr<State> &state, std::optional<QVariant> value)
{
    if (state->resolved)
        return;
    state->resolved = true;
    state->value = std::move(value);
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The waiter (if one is suspended by then) runs on the next turn of the event loop.
    QMetaObject::invokeMethod(
        app,
        [state] {
            // The handle is cleared before resuming, so it runs once. It is null when the
            // coroutine began waiting after the answer, since await_ready() then skipped
            // suspension.
            if (std::coroutine_handle<> waiter = std::exchange(state->waiter, {}))
                waiter.resume();
        },
        Qt::QueuedConnection);
}

} // namespace halvo
