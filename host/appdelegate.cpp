/*
 * Applies the quit rule on construction and lives as the application's child.
 */
#include "appdelegate.h"

#include <QApplication>

namespace halvo {

AppDelegate::AppDelegate(QApplication &application)
    : QObject(&application)
{
    application.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

} // namespace halvo
