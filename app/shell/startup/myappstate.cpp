/*
 * Connects the root view to the application's services: construction initializes the real-time
 * service, and setting a window arms a one-time update check. The window's first swapped frame
 * leads to firstFrameDrawn, which starts the check as a coroutine that offers its result by signal
 * and dialog.
 */
#include "shell/startup/myappstate.h"

#include "backend/providercontainer.h"
#include "backend/realtime/notificationnotifier.h"
#include "backend/realtime/websocketservice.h"
#include "shell/startup/appmodule.h"
#include "shell/update/updatecheckerdialogstate.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace halvo {

MyAppState::MyAppState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_updateCheck(checkForUpdateWhenSignedIn)
{
    WebSocketService::instance().initialize(notifications());
}

NotificationNotifier *MyAppState::notifications()
{
    return ProviderContainer::instance()->read(notificationProvider);
}

void MyAppState::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    disconnect(m_frameConnection);
    m_window = window;
    // The old window's page memory goes before one for the new window is made; without a QML
    // engine there is none.
    m_pageMemory.reset();
    if (window && qmlEngine(this))
        m_pageMemory = std::make_unique<PageMemory>(window, qmlEngine(this));
    if (window && !m_checkStarted) {
        // frameSwapped can come from the render thread; queuing runs the slot on this object's
        // thread.
        m_frameConnection = connect(
            window, &QQuickWindow::frameSwapped, this, &MyAppState::firstFrameDrawn, Qt::QueuedConnection);
    }
    emit windowChanged();
}

void MyAppState::firstFrameDrawn()
{
    disconnect(m_frameConnection);
    // Calls queued before the disconnect can still arrive, so the flag keeps the check to one run.
    if (m_checkStarted)
        return;
    m_checkStarted = true;
    [[maybe_unused]] auto running = checkForStartupUpdate();
}

QCoro::Task<> MyAppState::checkForStartupUpdate()
{
    QPointer<MyAppState> self(this);
    // Any failure ends the check without a word.
    try {
        const QString version = AppModule::applicationVersion();
        // The copy keeps the callable alive while its coroutine runs, even if this state goes or
        // is given another check.
        StartupUpdateCheck check = m_updateCheck;
        if (!check)
            co_return;
        auto found = check(version, self.data());
        const std::optional<UpdateInfo> offer = co_await std::move(found);
        if (!offer || !self)
            co_return;
        emit self->updateAvailable(*offer);
        // A slot on the signal may have destroyed the state or closed the window, hence the second
        // test.
        if (self && self->m_window)
            UpdateCheckerDialogState::presentOffer(self->m_window->contentItem(), *offer);
    } catch (...) {
    }
}

} // namespace halvo
