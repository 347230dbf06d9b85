#pragma once

#include "shell/common/viewstate.h"
#include "shell/routing/pagememory.h"
#include "shell/startup/startupupdatecheck.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace halvo {

class NotificationNotifier;

// The state of the root view: hands the real-time service its notification list when made,
// runs the automatic update check once, after the first frame of its window, and gives back what
// the pages that left held (PageMemory).
class MyAppState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)
    Q_PROPERTY(int themeAnimationMs READ themeAnimationMs CONSTANT FINAL)

public:
    explicit MyAppState(QObject *parent = nullptr);

    // The in-app notification list of the application's provider container.
    static NotificationNotifier *notifications();

    static QString title() { return QStringLiteral("Halvo Provider"); }
    static int themeAnimationMs() { return 200; }

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // The check that runs after the first frame; the application's own unless one is set.
    void setUpdateCheck(StartupUpdateCheck check) { m_updateCheck = std::move(check); }
    // Runs the update check, once per state; what it finds is offered through updateAvailable.
    void firstFrameDrawn();
    bool updateCheckStarted() const { return m_checkStarted; }

signals:
    void windowChanged();
    // A newer build: the view shows the update dialog above whatever page is showing.
    void updateAvailable(const halvo::UpdateInfo &info);

private:
    QCoro::Task<> checkForStartupUpdate();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameConnection;
    StartupUpdateCheck m_updateCheck;
    bool m_checkStarted = false;
    std::unique_ptr<PageMemory> m_pageMemory;
};

} // namespace halvo
