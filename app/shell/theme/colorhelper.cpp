/*
 * Resolves colour strings and colour roles against a theme. parseColor() tries a role name first,
 * then hex digits, and falls back to the theme's primary colour. getColor() maps a role to the
 * semantic colours, or to the plain colour scheme through fallbackColor() when the theme has none.
 * No function here keeps state; the theme is passed in each time.
 */
#include "shell/theme/colorhelper.h"

#include <QDebug>

namespace halvo {

QColor ColorHelper::parseColor(const QString &text, const ThemeData &theme)
{
    if (text.isEmpty())
        return defaultColor(theme);
    // Upper-casing makes role names match in any case.
    if (const auto role = colorThemeFromName(text.toUpper()))
        return getColor(*role, theme);

    QString hex = text;
    if (const qsizetype sign = hex.indexOf(QLatin1Char('#')); sign >= 0)
        hex.remove(sign, 1);
    // Other lengths, including the short form "#abc", give the default colour without a warning;
    // the warning below is for text of the right length with wrong characters.
    if (hex.size() != 6 && hex.size() != 8)
        return defaultColor(theme);
    bool ok = true;
    // Checked by character because toUInt() alone would also take a leading sign, as in "+12345".
    // It still has the last word through ok.
    for (const QChar ch : hex) {
        if (!ch.isDigit() && !(ch.toLower() >= QLatin1Char('a') && ch.toLower() <= QLatin1Char('f'))) {
            ok = false;
            break;
        }
    }
    const uint value = ok ? hex.toUInt(&ok, 16) : 0;
    if (!ok) {
        qWarning().noquote() << "ColorHelper: Failed to parse color string: " + text;
        return defaultColor(theme);
    }
    // Six digits are RRGGBB and get full alpha, so "FF0000" becomes 0xFFFF0000. Eight digits are
    // AARRGGBB, alpha first: "80FF0000" is a half-transparent red.
    return QColor::fromRgba(hex.size() == 6 ? (0xFF000000u | value) : value);
}

QColor ColorHelper::getColor(ColorTheme role, const ThemeData &theme)
{
    const bool dark = theme.isDark();
    if (!theme.semanticColors) {
        qWarning().noquote() << "Warning: SemanticColorsTheme not found in theme. Using fallback colors.";
        return fallbackColor(role, theme, dark);
    }
    const SemanticColors &c = theme.semanticColors->colors();
    // Several roles share one colour. There is no default label, so a compiler's switch warning
    // can point out a role missing here; the return after the switch covers values outside the
    // cases.
    switch (role) {
    case ColorTheme::PRIMARY:
    case ColorTheme::SOFT_GREEN:
    case ColorTheme::DEEP_GREEN:
    case ColorTheme::BRAND_PRIMARY:
        return c.primary;
    case ColorTheme::SUCCESS:
        return c.success;
    case ColorTheme::TERTIARY:
    case ColorTheme::ACCENT_YELLOW:
        return c.tertiary;
    case ColorTheme::WARNING:
        return c.warning;
    case ColorTheme::DANGER:
    case ColorTheme::ERROR:
        return c.error;
    case ColorTheme::INFO:
        return c.info;
    case ColorTheme::SECONDARY:
    case ColorTheme::ACCENT_CORAL:
    case ColorTheme::BRAND_SECONDARY:
        return c.secondary;
    case ColorTheme::NEUTRAL:
    case ColorTheme::TEXT_SECONDARY:
        return c.textSecondary;
    case ColorTheme::BLACK:
    case ColorTheme::CHARCOAL:
    case ColorTheme::TEXT_PRIMARY:
        return c.textPrimary;
    case ColorTheme::WHITE:
        // In a dark theme this role follows the inverse text colour and so need not be white.
        return dark ? c.textInverse : QColor::fromRgba(0xFFFFFFFFu);
    case ColorTheme::VIBRANT_GREEN:
    case ColorTheme::BRAND_ACCENT:
        return c.accent;
    case ColorTheme::MINT_LIGHT:
    case ColorTheme::BACKGROUND_SOFT:
        return c.backgroundSoft;
    case ColorTheme::SOFT_GRAY:
    case ColorTheme::BACKGROUND_LIGHT:
        return c.background;
    case ColorTheme::TEXT_HINT:
        return c.textHint;
    case ColorTheme::BACKGROUND_CARD:
        return c.card;
    case ColorTheme::BACKGROUND_SURFACE:
        return c.surface;
    case ColorTheme::TEXT_INVERSE:
        return c.textInverse;
    case ColorTheme::BORDER_DEFAULT:
        return c.border;
    }
    return c.primary;
}

// Returns a reference that may point into the theme's own colours, so do not keep it longer than
// they live. Unlike getColor(), it gives no warning when it has to use the built-in set.
const SemanticColors &ColorHelper::getSafeSemanticColors(const ThemeData &theme)
{
    if (theme.semanticColors)
        return theme.semanticColors->colors();
    return theme.isDark() ? darkThemeColors() : lightThemeColors();
}

QColor ColorHelper::defaultColor(const ThemeData &theme)
{
    return theme.semanticColors ? theme.semanticColors->colors().primary : theme.colorScheme.primary;
}

QColor ColorHelper::fallbackColor(ColorTheme role, const ThemeData &theme, bool dark)
{
    switch (role) {
    case ColorTheme::SECONDARY:
        return theme.colorScheme.secondary;
    case ColorTheme::WARNING:
        // Fixed colours, the lighter orange for dark themes; the other cases here take theirs from
        // the theme.
        return QColor::fromRgba(dark ? 0xFFFFB74Du : 0xFFF57C00u);
    case ColorTheme::DANGER:
    case ColorTheme::ERROR:
        return theme.colorScheme.error;
    case ColorTheme::BACKGROUND_CARD:
        return theme.card;
    // Roles without a case of their own, text and background ones included, come out in the
    // primary colour.
    default:
        return theme.colorScheme.primary;
    }
}

} // namespace halvo
