#include "appdelegate.h"
#include "mainwindow.h"
#include "shell/appmodule.h"

#include <QApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

int main(int argc, char *argv[])
{
    halvo::AppModule::prepareProcess();
    QtWebEngineQuick::initialize();
    QApplication application(argc, argv);
    halvo::AppDelegate delegate(application);

    halvo::MainWindow window(halvo::MainWindow::defaultFrame());
    window.awakeFromNib();
    window.show();
    return application.exec();
}
