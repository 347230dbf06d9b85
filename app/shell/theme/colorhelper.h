#pragma once

#include "shell/theme/colortheme.h"
#include "shell/theme/themedata.h"

#include <QColor>
#include <QString>

namespace halvo {

// Colour tokens and hexadecimal colours resolved against a theme. Keeps no state.
class ColorHelper {
public:
    // A token name (any case) or a hexadecimal colour ("#RRGGBB", "AARRGGBB", ...); a null or
    // empty text, an unknown text or a malformed colour give the theme's primary colour.
    static QColor parseColor(const QString &text, const ThemeData &theme);
    static QColor getColor(ColorTheme role, const ThemeData &theme);
    // The theme's semantic set, or the constant set of its brightness when it carries none.
    static const SemanticColors &getSafeSemanticColors(const ThemeData &theme);

private:
    static QColor defaultColor(const ThemeData &theme);
    static QColor fallbackColor(ColorTheme role, const ThemeData &theme, bool dark);
};

} // namespace halvo
