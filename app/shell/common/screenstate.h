#pragma once

// The base of a screen's or panel's state. It owns the status the common state views draw: whether
// a load of the screen's content runs (`loading`), the failure of the last load, and the content
// area (`Loading` while a load runs, then what the screen says it holds), and tells the view of
// every change (statusChanged). It runs the first load once, and awaits a load that a screen
// hands it as a call, dropping the answer of a load superseded since or of a state gone:
//
//   void firstLoad() override { reload(); }
//   void reload() override
//   {
//       setLoading(true);
//       runLoad<ApiResponse<Foo>>(beginRequest(),
//           [this] { return fetchFoo(m_id); },         // makes the client and returns its call
//           [this](ApiResponse<Foo> answer) { ... take it, or setError(answer.message); setLoading(false); },
//           [this](const QString &) { setError(QStringLiteral("Failed to load foo")); setLoading(false); });
//   }
//
//   QCoro::Task<ApiResponse<Foo>> FooState::fetchFoo(QString id)  // a coroutine: the client
//   {                                                           // lives while its call runs
//       FooApi api;                                             // (may throw: the load fails)
//       auto call = api.getFoo(std::move(id));
//       co_return co_await std::move(call);
//   }
//
// A screen that shows records of some kinds follows the notes of the writes made elsewhere
// (changenotes.h): a note it cannot apply to what it holds (takeChange) marks it stale, and a
// stale screen refreshes as soon as it is shown (at once when it is, else when its view comes
// back on top), keeping what the user chose:
//
//   FooState() { followChanges({ChangeNotes::Kind::Lab}); }
//   bool takeChange(const ChangeNote &note) override { ... patch a row; return true; }

#include "backend/apiresponse.h"
#include "shell/common/changenotes.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace halvo {

class ScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of a screen's state")
    Q_PROPERTY(halvo::ScreenState::ContentArea contentArea READ contentArea NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged FINAL)

public:
    // What the content area shows: the loading view, the error view, the empty view or the content.
    enum class ContentArea { Loading, Error, Empty, Content };
    Q_ENUM(ContentArea)

    // The loading view while a load of the content runs; otherwise what the screen holds.
    ContentArea contentArea() const { return m_loading ? ContentArea::Loading : settledArea(); }
    // A load of the screen's content runs (for a list: its first page).
    bool loading() const { return m_loading; }
    bool hasError() const { return m_error.has_value(); }
    QString errorMessage() const { return m_error.value_or(QString()); }
    // The first load has started.
    bool started() const { return m_started; }
    // A write elsewhere changed what the screen shows since it loaded it; it refreshes when shown.
    bool stale() const { return m_stale; }

    // An answer that holds nothing the screen reads is a failure, shown in the error view with
    // its retry, never an empty content view: an envelope that succeeds without data. runLoad
    // applies it before `take`.
    static QString wrongShapeReason() { return wrongShapeText(); }
    template <class Answer> static bool holdsContent(const Answer &answer);

    // The screen is shown: its first load, once.
    Q_INVOKABLE void load();
    // Everything again: "Try again", the refresh button, the pull-down.
    Q_INVOKABLE virtual void reload() = 0;

signals:
    void statusChanged();

protected:
    explicit ScreenState(QObject *parent = nullptr);

    // The body of load().
    virtual void firstLoad() = 0;
    // What the content area shows while no load runs (the default: the error view after a
    // failure, the content otherwise).
    virtual ContentArea settledArea() const { return hasError() ? ContentArea::Error : ContentArea::Content; }

    // A load of the content starts or ends; statusChanged when that changes.
    void setLoading(bool on);
    // The failure of the last load, or none; statusChanged when that changes.
    void setError(std::optional<QString> error);
    using ViewState::showMessage;
    // A floating message over the view: green for success, the error colour for a failure.
    void showMessage(const QString &text, bool success) { showMessage(text, kindOf(success)); }
    // The screen shows records of these kinds: the notes of writes made by others reach
    // takeChange, and those it does not apply make it stale.
    void followChanges(QList<ChangeNotes::Kind> kinds);
    // A note of a followed kind, once the screen has started: true when the screen brought what
    // it holds up to date itself (the default: false, the screen is stale).
    virtual bool takeChange(const ChangeNote &note)
    {
        Q_UNUSED(note)
        return false;
    }
    // A stale screen is shown: what it holds is read again (the default: reload()).
    virtual void refreshStale() { reload(); }
    // The screen's view is shown (on top of its stack); a state without a view counts as shown.
    bool shownNow() const;
    // A load starts: its generation; any older one is stale from now on.
    quint64 beginRequest() { return ++m_generation; }
    bool isCurrent(quint64 request) const { return request == m_generation; }

    template <class Answer> using Call = std::function<QCoro::Task<Answer>()>;
    template <class Answer> using Take = std::function<void(Answer)>;
    using Fail = std::function<void(const QString &reason)>;
    // Awaits the call `make` returns, for the load `request` began: `make` runs inside the base's
    // try, so that a client that cannot be made fails the load as the call's throw does. The
    // answer goes to `take` only while the state lives and no newer load began; a throw of the
    // call or of `take` goes to `fail` with its reason.
    template <class Answer> void runLoad(quint64 request, Call<Answer> make, Take<Answer> take, Fail fail)
    {
        awaitCall<Answer>(
            QPointer<ScreenState>(this), request, std::move(make), std::move(take), std::move(fail));
    }

private:
    template <class Answer>
    static QCoro::Task<> awaitCall(
        QPointer<ScreenState> self, quint64 request, Call<Answer> make, Take<Answer> take, Fail fail);

    void noteArrived(const ChangeNote &note);
    void watchView();
    // A stale screen that is shown refreshes, in a later turn of the event loop.
    void refreshWhenShown();

    QList<ChangeNotes::Kind> m_followed;
    QMetaObject::Connection m_visibility;
    bool m_stale = false;
    bool m_refreshQueued = false;
    std::optional<QString> m_error;
    quint64 m_generation = 0;
    bool m_started = false;
    bool m_loading = false;
};

namespace detail {
template <class T> struct IsApiResponse : std::false_type {
};
template <class T> struct IsApiResponse<ApiResponse<T>> : std::true_type {
};
} // namespace detail

template <class Answer> bool ScreenState::holdsContent(const Answer &answer)
{
    if constexpr (detail::IsApiResponse<Answer>::value)
        return !answer.success || answer.data.has_value();
    else
        return true;
}

template <class Answer>
QCoro::Task<> ScreenState::awaitCall(
    QPointer<ScreenState> self, quint64 request, Call<Answer> make, Take<Answer> take, Fail fail)
{
    std::optional<Answer> answer;
    QString reason;
    try {
        auto call = make();
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        reason = QString::fromUtf8(e.what());
    }
    // Gone, or superseded by a newer load: the answer is dropped.
    if (!self || !self->isCurrent(request))
        co_return;
    if (answer && !holdsContent(*answer)) {
        answer.reset();
        reason = wrongShapeReason();
    }
    if (answer) {
        try {
            take(std::move(*answer));
            co_return;
        } catch (const std::exception &e) {
            reason = QString::fromUtf8(e.what());
        }
    }
    if (self)
        fail(reason);
}

} // namespace halvo
