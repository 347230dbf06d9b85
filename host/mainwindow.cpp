#include "mainwindow.h"

#include "engineviewcontroller.h"
#include "generatedpluginregistrant.h"
#include "shell/startup/appmodule.h"

#include <QGuiApplication>
#include <QScreen>

namespace halvo {

MainWindow::MainWindow(const QRect &frame, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(AppModule::applicationTitle());
    setGeometry(frame);
    // The engine's view covers the whole window: the window paints nothing of its own, so its
    // backing store is never filled (4 MB at 1280x800).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect MainWindow::defaultFrame()
{
    const QSize size(1280, 800);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(QPoint(0, 0), size);
    QRect frame(QPoint(0, 0), size.boundedTo(screen->availableSize()));
    frame.moveCenter(screen->availableGeometry().center());
    return frame;
}

void MainWindow::awakeFromNib()
{
    if (m_controller)
        return;
    m_controller = new EngineViewController(this);
    const QRect frame = geometry();
    setCentralWidget(m_controller->view());
    setGeometry(frame);
    update();
    RegisterGeneratedPlugins(m_controller->registry());
    m_controller->run();
}

} // namespace halvo
