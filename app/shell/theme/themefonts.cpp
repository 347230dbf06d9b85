#include "shell/theme/themefonts.h"

#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>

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
        // A missing font leaves the platform's default in its place.
        if (QFontDatabase::addApplicationFont(file) < 0)
            qWarning().noquote() << "ThemeFonts: could not load" << file;
    }
}

} // namespace halvo
