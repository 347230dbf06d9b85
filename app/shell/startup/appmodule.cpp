#include "shell/startup/appmodule.h"

#include "shell/common/accessibleevents.h"
#include "shell/icons/halvoiconprovider.h"
#include "shell/theme/themefonts.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickStyle>

namespace halvo {

QString AppModule::applicationTitle()
{
    return QStringLiteral("Halvo Provider");
}

QString AppModule::applicationVersion()
{
    return QStringLiteral(HALVO_VERSION);
}

QUrl AppModule::rootUrl()
{
    return QUrl(QStringLiteral("qrc:/Halvo/Main.qml"));
}

void AppModule::prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    AccessibleEvents::install();
    ThemeFonts::ensureLoaded();
    engine.addImageProvider(QStringLiteral("halvoicon"), new HalvoIconProvider);
}

void AppModule::prepareProcess()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Halvo"));
    QCoreApplication::setApplicationName(QStringLiteral("halvo_provider"));
    QCoreApplication::setApplicationVersion(applicationVersion());
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // What the web engine needs before the application exists (the same as its initialize());
    // its libraries then load with the first page that shows web content, not at start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace halvo
