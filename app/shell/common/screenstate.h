#pragma once

// The base of a screen's or panel's state: what its content area shows (the common state views
// draw it), the one first load and the reload, the failure of the last load, the view that hosts
// its messages (the floating toast), and a request generation, so that the answer of a load superseded since
// is dropped.
//
//   void firstLoad() override { fetch(QPointer<FooState>(this), beginRequest()); }
//   ... co_await the answer ...
//   if (!self || !self->isCurrent(request))   // the screen went, or a newer load started
//       co_return;

#include "shell/common/viewstate.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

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

    virtual ContentArea contentArea() const = 0;
    virtual bool loading() const = 0;
    bool hasError() const { return m_error.has_value(); }
    QString errorMessage() const { return m_error.value_or(QString()); }
    // The first load has started.
    bool started() const { return m_started; }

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
    void setError(std::optional<QString> error) { m_error = std::move(error); }
    using ViewState::showMessage;
    // A floating message over the view: green for success, the error colour for a failure.
    void showMessage(const QString &text, bool success) { showMessage(text, kindOf(success)); }
    // A load starts: its generation; any older one is stale from now on.
    quint64 beginRequest() { return ++m_generation; }
    bool isCurrent(quint64 request) const { return request == m_generation; }

private:
    std::optional<QString> m_error;
    quint64 m_generation = 0;
    bool m_started = false;
};

} // namespace halvo
