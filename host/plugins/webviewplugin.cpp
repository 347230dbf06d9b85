#include "plugins/plugins.h"

#include <QFileInfo>
#include <QLibraryInfo>

namespace halvo::plugins {

namespace {

// The web engine's helper program: where the environment names it, else beside Qt's own.
QString helperPath()
{
    const QString named = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!named.isEmpty())
        return named;
    QString name = QStringLiteral("QtWebEngineProcess");
#ifdef Q_OS_WIN
    name += QStringLiteral(".exe");
#endif
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + u'/' + name;
}

} // namespace

bool webEngineAvailable()
{
    const QFileInfo helper(helperPath());
    return helper.isFile() && helper.isExecutable();
}

void registerWebView(const PluginRegistrar &registrar)
{
    const QString channel = QString::fromLatin1(kWebViewChannel);
    registrar.channel(channel)->setHandler(
        [channel](QString method, QVariantMap) -> QCoro::Task<ChannelReply> {
            if (method != QLatin1String("isAvailable"))
                co_return ChannelReply::notImplemented(channel, method);
            // The engine itself starts only with the first page that shows web content.
            co_return ChannelReply::success(webEngineAvailable());
        });
}

} // namespace halvo::plugins
