#include "shell/theme/themefonts.h"

#include <QDebug>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace halvo {

void ThemeFonts::ensureLoaded()
{
    static bool loaded = false;
    if (loaded || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    loaded = true;
    const QStringList files{
        lucideFile(),
        materialFile(),
        QStringLiteral(":/Halvo/assets/fonts/Inter-Regular.otf"),
        QStringLiteral(":/Halvo/assets/fonts/Inter-Medium.otf"),
        QStringLiteral(":/Halvo/assets/fonts/Inter-SemiBold.otf"),
        QStringLiteral(":/Halvo/assets/fonts/Inter-Bold.otf"),
    };
    for (const QString &file : files) {
        // Read where it lies in the library when it is stored uncompressed, as the build stores it.
        const QResource resource(file);
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
            : resource.uncompressedData();
        // A missing font leaves the platform's default in its place.
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            qWarning().noquote() << "ThemeFonts: could not load" << file;
    }
    // The text font of every item: plain Text items take the application's font, not the
    // window's, so it is set here once rather than on each view. Icon texts name their own family.
    QFont font = QGuiApplication::font();
    font.setFamily(textFamily());
    QGuiApplication::setFont(font);
}

} // namespace halvo
