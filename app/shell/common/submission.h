#pragma once

// One send at a time for a sheet's submit or a panel's save. While a send runs the owner is busy
// and a further send does nothing; after close() none starts and the answer of the one under way
// is dropped. An answer reaches its handler only while the owner lives and was not closed since
// the send began; busy ends just before the handler runs (a dropped answer leaves it as it was).
//
//   Submission m_submission{[this] { emit submittingChanged(); }};   // a member of the owner
//
//   auto sending = m_submission.send(this, [order] { return OrderSheets::call(...); },
//       [](Sheet &self, OrderSheets::Posted posted) { self.toast(posted.message, ...); },
//       [](Sheet &self, const std::exception &e) { self.toast(..., "error"); });
//   co_await std::move(sending);
//
// A failure the send threw reaches the fourth handler the same way (`failed(self, e)`);
// `onClient<Api>(request)` makes the client for one call and keeps it while the call runs.

#include <QCoro/QCoroTask>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace halvo {

class Submission {
public:
    explicit Submission(std::function<void()> busyChanged = {});

    bool busy() const { return m_busy; }
    bool closed() const { return m_closed; }
    // No send starts after this, and the answer of one under way is dropped.
    void close();

    template <class Owner, class Start, class Answered, class Failed>
    QCoro::Task<> send(Owner *owner, Start start, Answered answered, Failed failed);

private:
    void setBusy(bool busy);

    std::function<void()> m_busyChanged;
    bool m_busy = false;
    bool m_closed = false;
};

// The call `request(api)` on a client made for it; a client that cannot be made fails the call.
template <class Api, class Request>
auto onClient(Request request) -> QCoro::Task<typename std::invoke_result_t<Request &, Api &>::value_type>
{
    Api api;
    auto call = request(api);
    co_return co_await std::move(call);
}

template <class Owner, class Start, class Answered, class Failed>
QCoro::Task<> Submission::send(Owner *owner, Start start, Answered answered, Failed failed)
{
    if (m_busy || m_closed)
        co_return;
    // The submission lives in its owner: it is touched only while the owner does.
    QPointer<Owner> self(owner);
    Submission *gate = this;
    gate->setBusy(true);
    using Answer = typename std::invoke_result_t<Start &>::value_type;
    std::optional<Answer> answer;
    std::exception_ptr thrown;
    try {
        auto sending = start();
        answer = co_await std::move(sending);
    } catch (const std::exception &) {
        thrown = std::current_exception();
    }
    if (!self || gate->m_closed)
        co_return;
    gate->setBusy(false);
    if (!self)
        co_return;
    if (!thrown) {
        answered(*self, std::move(*answer));
        co_return;
    }
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception &e) {
        failed(*self, e);
    }
}

} // namespace halvo
