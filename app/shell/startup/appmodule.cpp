#include "shell/startup/appmodule.h"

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
    ThemeFonts::ensureLoaded();
    engine.addImageProvider(QStringLiteral("halvoicon"), new HalvoIconProvider);
}

void AppModule::prepareProcess()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Halvo"));
    QCoreApplication::setApplicationName(QStringLiteral("halvo_provider"));
    QCoreApplication::setApplicationVersion(applicationVersion());
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

} // namespace halvo
