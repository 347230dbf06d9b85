#include "appdelegate.h"
#include "backend/appconfig.h"
#include "backend/http/backendsession.h"
#include "backend/localstorage.h"
#include "mainwindow.h"
#include "shell/startup/appmodule.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDebug>

#include <memory>

namespace {

// Loads the configuration, then opens the window with the root view; only the session's reads
// from the credential store start before.
QCoro::Task<> start(std::unique_ptr<halvo::MainWindow> *window)
{
    // The splash's questions to the credential store are answered while the window is built.
    halvo::LocalStorage::readAhead();
    try {
        auto load = halvo::AppConfig::instance().load();
        co_await std::move(load);
    } catch (const std::exception &error) {
        qCritical().noquote() << "The configuration could not be loaded:" << error.what();
        QMetaObject::invokeMethod(
            qApp,
            [] {
                QCoreApplication::exit(1);
            },
            Qt::QueuedConnection);
        co_return;
    }
    // One network manager for every REST call, so that requests reuse their connections.
    halvo::BackendSession::start();
    *window = std::make_unique<halvo::MainWindow>(halvo::MainWindow::defaultFrame());
    (*window)->awakeFromNib();
    (*window)->show();
}

} // namespace

int main(int argc, char *argv[])
{
    halvo::AppModule::prepareProcess();
    QApplication application(argc, argv);
    halvo::AppDelegate delegate(application);

    std::unique_ptr<halvo::MainWindow> window;
    auto starting = start(&window);
    return application.exec();
}
