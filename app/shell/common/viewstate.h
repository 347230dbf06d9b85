#pragma once

// The root of every view's state (screens, sheets, panels, cards): the view that hosts its
// messages and dialogs, the media that gives its width and layout, its messages (one signal, one
// kind), its confirmations and one busy flag.
//
//   class FooState : public halvo::ViewState { ... };   // qualified, for QML's tools
//
//   showMessage(answer.message, answer.success ? MessageKind::Success : MessageKind::Error);
//
//   auto asking = confirm(QStringLiteral("Cancel order"), QStringLiteral("Are you sure?"));
//   const bool yes = co_await std::move(asking);
//   if (!self || !yes)        // go on only on a yes, and only while the state lives
//       co_return;
//
//   auto sending = submission().send(this, ...);   // busy follows the send
//
// In QML the view binds `view: root` and `media: page.media`; a state reads its width from
// mediaWidth(), never from the window.

#include "shell/common/submission.h"
#include "shell/routing/responsivecontext.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct Toast;

class ViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of a view's state")
    // The view that hosts the state's messages, panels and dialogs.
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged FINAL)
    // The media size of the page the view lies in.
    Q_PROPERTY(halvo::ResponsiveContext *media READ media WRITE setMedia NOTIFY mediaChanged FINAL)
    // A send, save or other action of the state runs.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)

public:
    // What a message reports: a failure, a success, or plain news (a spy's toBool() is success).
    enum class MessageKind { Error, Success, Info };
    Q_ENUM(MessageKind)
    // How the state's messages are drawn: the toast docked at the foot of the page, coloured by
    // kind, or the rounded icon-and-message toast floating over it.
    enum class MessageStyle { Docked, Floating };

    QObject *view() const { return m_view; }
    void setView(QObject *view);
    ResponsiveContext *media() const { return m_media; }
    void setMedia(ResponsiveContext *media);
    // The media's width; 0 while there is none.
    double mediaWidth() const;
    bool busy() const { return m_busy; }

    static MessageKind kindOf(bool success) { return success ? MessageKind::Success : MessageKind::Error; }
    // The toast type of a kind: "success", "error", "info".
    static QString typeName(MessageKind kind);

signals:
    void viewChanged();
    void mediaChanged();
    void busyChanged();
    // Every message the state shows, also while it has no view.
    void messageShown(const QString &text, halvo::ViewState::MessageKind kind);

protected:
    explicit ViewState(MessageStyle style = MessageStyle::Docked, QObject *parent = nullptr);

    void setBusy(bool busy);
    // Shows a message over the view in the state's style, and messageShown.
    void showMessage(const QString &text, MessageKind kind);
    // A message drawn in a look of the state's own (its colour, a plain snack bar), and
    // messageShown with its text and kind.
    void showMessage(const Toast &toast, MessageKind kind);
    // The confirmation dialog over the view: true only on a yes (false without a view). Check
    // that the state still lives after awaiting it.
    QCoro::Task<bool> confirm(QString title, QString message);
    // The state's one send at a time; busy follows it.
    Submission &submission() { return m_submission; }
    const Submission &submission() const { return m_submission; }

private:
    QPointer<QObject> m_view;
    QPointer<ResponsiveContext> m_media;
    MessageStyle m_style;
    bool m_busy = false;
    bool m_busyFlag = false;
    Submission m_submission;
};

} // namespace halvo
