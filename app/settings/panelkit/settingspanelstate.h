#pragma once

// What every panel of the lab settings dialog shares: its view (which hosts its messages), one
// save at a time (the root's busy follows it), the outcome messages and the save bar's text. A
// panel's state derives from it:
//
//   class LabThingSettingsState : public halvo::SettingsPanelState { ... };   // qualified, for QML's tools
//
//   co_await saveWith<ThingApi>(this, [body](ThingApi &api) { return api.updateThing(body); },
//       [](LabThingSettingsState &self, ApiResponse<Json> answer) {
//           self.showOutcome(answer.success, answer.message);   // green or error snack bar
//       });   // a thrown failure: showFailure, "An error occurred: ..."
//
// `busy` holds while the call runs (a further save meanwhile does nothing); the answer is
// handed over only while the panel lives.
//
// The messages are floating snack bars above the settings dialog (FloatingMessage over the
// dialog's content); `messageShown` tells tests what was shown. In QML the panel binds
// `view: panel`, and its save bar is a SettingsSaveBar.

#include "shell/common/screenstate.h"
#include "shell/common/viewstate.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

namespace halvo {

// The load of what a panel shows, for its content area: the loading view while it runs; the
// error view with "Try again" when it failed before any load brought the panel's data (an empty
// list would stand for the lab's); else the content, or the empty view when there is nothing. A
// failed reload keeps what an earlier load brought.
class PanelLoad {
public:
    using ContentArea = ScreenState::ContentArea;

    void begin() { m_running = true; }
    void succeeded()
    {
        m_running = false;
        m_loaded = true;
        m_error.reset();
    }
    void failed(QString why)
    {
        m_running = false;
        m_error = std::move(why);
    }
    bool running() const { return m_running; }
    // A load has brought the panel's data (a later failure or reload keeps it).
    bool loaded() const { return m_loaded; }
    // Why the last load failed, empty after a success.
    QString error() const { return m_error.value_or(QString()); }
    ContentArea area(bool empty) const
    {
        if (m_running)
            return ContentArea::Loading;
        if (m_error && !m_loaded)
            return ContentArea::Error;
        return empty ? ContentArea::Empty : ContentArea::Content;
    }

private:
    bool m_running = false;
    bool m_loaded = false;
    std::optional<QString> m_error;
};

class SettingsPanelState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the settings panels' states")

public:
    // What a panel's content area shows: the screens' loading, error, empty and content views.
    using ContentArea = ScreenState::ContentArea;

    explicit SettingsPanelState(QObject *parent = nullptr);

    // "Save Changes (n)" for a panel that counts its edits, "Save Changes" for one that does not.
    static QString saveChangesText(std::optional<int> count = std::nullopt);

    // The green snack bar (success) or the error one, with the message.
    void showOutcome(bool success, const QString &message);
    // The error snack bar of a failure raised while saving: "An error occurred: Exception: ...".
    void showFailure(const std::exception &error);

protected:
    // A call on a client made for it, as the panel's save: `answered(panel, answer)`, or the
    // failure it threw to `failed(panel, e)` (showFailure when none is given).
    template <class Api, class Panel, class Request, class Answered, class Failed>
    QCoro::Task<> saveWith(Panel *panel, Request request, Answered answered, Failed failed)
    {
        return submission().send(
            panel,
            [request] {
                return onClient<Api>(request);
            },
            std::move(answered), std::move(failed));
    }
    template <class Api, class Panel, class Request, class Answered>
    QCoro::Task<> saveWith(Panel *panel, Request request, Answered answered)
    {
        return saveWith<Api>(
            panel, std::move(request), std::move(answered), [](Panel &self, const std::exception &error) {
                self.showFailure(error);
            });
    }
};

} // namespace halvo
