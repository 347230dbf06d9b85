#pragma once

#include <QString>

namespace halvo {

// The fonts that the module carries: the Inter text font and the two icon fonts.
class ThemeFonts {
public:
    // Adds the fonts of the module's resources to the application once; needs the application.
    static void ensureLoaded();
    static QString lucideFamily() { return QStringLiteral("Lucide"); }
    static QString materialFamily() { return QStringLiteral("Material Icons"); }
    static QString textFamily() { return QStringLiteral("Inter"); }
    // The resource paths of the icon fonts.
    static QString lucideFile() { return QStringLiteral(":/Halvo/assets/fonts/Lucide.ttf"); }
    static QString materialFile() { return QStringLiteral(":/Halvo/assets/fonts/MaterialIcons-Regular.ttf"); }
};

} // namespace halvo
