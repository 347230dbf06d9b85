#pragma once

#include "shell/routing/router.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QQuickWindow>

namespace halvo {

// What a back request (Escape, Alt+Left, the back button) does at the application level: close
// the topmost popup of the window (menu, dialog, sheet) when one is open, else pop a page, or,
// at the root, ask whether to leave the application. A popup that does not close on Escape stays
// open, and nothing else happens.
class BackHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::Router *router READ router WRITE setRouter NOTIFY routerChanged FINAL)
    Q_PROPERTY(bool dialogOpen READ dialogOpen WRITE setDialogOpen NOTIFY dialogOpenChanged FINAL)
    // The window whose popups a back request closes first.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)
    Q_PROPERTY(QString exitTitle READ exitTitle CONSTANT FINAL)
    Q_PROPERTY(QString exitMessage READ exitMessage CONSTANT FINAL)
    Q_PROPERTY(QString noText READ noText CONSTANT FINAL)
    Q_PROPERTY(QString yesText READ yesText CONSTANT FINAL)

public:
    enum Decision { Ignore, CloseDialog, Pop, ConfirmExit };
    Q_ENUM(Decision)

    // Works on the process's router until another is set.
    explicit BackHandler(QObject *parent = nullptr);

    static Decision decide(bool alreadyPopped, bool dialogOpen, bool canPop);
    // The topmost open popup of a window, or null.
    static QObject *topPopup(const QQuickWindow *window);
    // Closes a popup when it closes on Escape; whether it does.
    static bool closeOnEscape(QObject *popup);

    // Decides and acts; `alreadyPopped` when something else has handled the request.
    Q_INVOKABLE halvo::BackHandler::Decision handleBack(bool alreadyPopped = false);
    // The exit dialog's answer: true leaves, false or none (closed outside) keeps the application.
    Q_INVOKABLE void answerExit(const QVariant &answer);

    Router *router() const { return m_router; }
    void setRouter(Router *router);
    bool dialogOpen() const { return m_dialogOpen; }
    void setDialogOpen(bool open);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    static QString exitTitle() { return QStringLiteral("Exit app?"); }
    static QString exitMessage() { return QStringLiteral("Are you sure you want to exit the application?"); }
    static QString noText() { return QStringLiteral("No"); }
    static QString yesText() { return QStringLiteral("Yes"); }

signals:
    void routerChanged();
    void dialogOpenChanged();
    void windowChanged();
    void closeDialogRequested();
    void exitConfirmationRequested();
    // The user chose to leave; the root view asks the platform to close the application.
    void exitRequested();

private:
    QPointer<Router> m_router;
    bool m_dialogOpen = false;
    QPointer<QQuickWindow> m_window;
};

} // namespace halvo
