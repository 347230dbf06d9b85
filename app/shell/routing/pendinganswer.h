#pragma once

// An answer that arrives later, awaited by one coroutine: a dialog's, a sheet's or a pushed
// page's value when it closes, or none when it was dismissed.
//
//     PendingAnswer answer;                // a copy goes to whoever closes the view
//     ...
//     auto waiting = answer.wait();
//     const std::optional<QVariant> value = co_await waiting;
//
// The first resolve() wins; later ones are ignored. The waiter is resumed from the event loop,
// never inside resolve(), so that whoever resolves finishes first. When the last copy of a
// PendingAnswer goes away unresolved, it answers none: a waiter never hangs on a view that is gone.
// The copy that waits lets go of the answer (wait()), so that the waiting coroutine's own copy
// never keeps it from answering.

#include <QVariant>

#include <coroutine>
#include <memory>
#include <optional>

namespace halvo {

class PendingAnswer {
public:
    struct State {
        bool resolved = false;
        std::optional<QVariant> value;
        std::coroutine_handle<> waiter;
    };

    PendingAnswer();

    // Answers `value` (none for a dismissal), once.
    void resolve(std::optional<QVariant> value) const;
    bool resolved() const { return m_state->resolved; }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state)
            : m_state(std::move(state))
        {
        }
        bool await_ready() const noexcept { return m_state->resolved; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { m_state->waiter = waiter; }
        std::optional<QVariant> await_resume() { return m_state->value; }

    private:
        std::shared_ptr<State> m_state;
    };
    // Awaits the answer; this copy no longer holds it open.
    Awaiter wait() const
    {
        m_guard.reset();
        return Awaiter(m_state);
    }

private:
    // Held by the copies only (not by the waiter): answers none when the last copy goes.
    struct Guard {
        std::shared_ptr<State> state;
        ~Guard();
    };

    static void resolveState(const std::shared_ptr<State> &state, std::optional<QVariant> value);

    std::shared_ptr<State> m_state;
    mutable std::shared_ptr<Guard> m_guard;
};

} // namespace halvo
