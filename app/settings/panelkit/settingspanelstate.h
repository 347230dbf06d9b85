#pragma once

// What every panel of the lab settings dialog shares: its view (which hosts its messages), the
// saving flag, the outcome messages and the save bar's text. A panel's state derives from it:
//
//   class LabThingSettingsState : public halvo::SettingsPanelState { ... };   // qualified, for QML's tools
//
//   setSaving(true);
//   auto call = api.updateThing(body);
//   const ApiResponse<Json> answer = co_await std::move(call);   // in a try, self checked after
//   self->showOutcome(answer.success, answer.message);           // green or error snack bar
//   } catch (const std::exception &e) { self->showFailure(e); }   // "An error occurred: ..."
//   self->setSaving(false);
//
// The messages are floating snack bars above the settings dialog (FloatingMessage over the
// dialog's content); `messageShown` tells tests what was shown. In QML the panel binds
// `view: panel`, and its save bar is a SettingsSaveBar.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

namespace halvo {

class SettingsPanelState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the settings panels' states")
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY savingChanged)

public:
    explicit SettingsPanelState(QObject *parent = nullptr);

    QObject *view() const { return m_view; }
    void setView(QObject *view);
    bool isSaving() const { return m_saving; }

    // "Save Changes (n)" for a panel that counts its edits, "Save Changes" for one that does not.
    static QString saveChangesText(std::optional<int> count = std::nullopt);

    // The green snack bar (success) or the error one, with the message.
    void showOutcome(bool success, const QString &message);
    // The error snack bar of a failure raised while saving: "An error occurred: Exception: ...".
    void showFailure(const std::exception &error);

signals:
    void viewChanged();
    void savingChanged();
    void messageShown(const QString &text, bool success);

protected:
    void setSaving(bool saving);

private:
    QPointer<QObject> m_view;
    bool m_saving = false;
};

} // namespace halvo
