/*
 * Holds the constant light and dark colour sets and hands them out by reference. lightThemeColors
 * and darkThemeColors ask activePalette for the palette, whose light or dark method builds its set
 * on the first call and returns the same object afterwards. The remaining functions work on a
 * single swatch, extension or colour.
 */
#include "shell/theme/semanticcolors.h"

namespace halvo {

namespace {

ColorSwatch swatch(QRgb color, std::array<QRgb, 10> rgb)
{
    ColorSwatch s;
    s.color = QColor::fromRgba(color);
    // The shades are written without alpha, so it is added here: 0xE8EDF5 becomes 0xFFE8EDF5.
    // Without it fromRgba would read an alpha of 0 and the shade would be fully transparent.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        s.shades[i] = QColor::fromRgba(0xFF000000u | rgb[i]);
    return s;
}

// Values read as 0xAARRGGBB. A colour left out would stay a default QColor, which is invalid, so a
// new field of SemanticColors needs a line here and in makeDark.
SemanticColors makeLight()
{
    SemanticColors c;
    c.primary = QColor::fromRgba(0xFF0F1F3Du);
    c.secondary = QColor::fromRgba(0xFF1A3A6Bu);
    c.tertiary = QColor::fromRgba(0xFF4A7FC1u);
    c.accent = QColor::fromRgba(0xFFD95F7Eu);
    c.background = QColor::fromRgba(0xFFF5F7FAu);
    c.backgroundSoft = QColor::fromRgba(0xFFDAEAF5u);
    c.surface = QColor::fromRgba(0xFFFFFFFFu);
    c.card = QColor::fromRgba(0xFFFFFFFFu);
    c.drawerBackground = QColor::fromRgba(0xFF0F1F3Du);
    c.scaffoldBackground = QColor::fromRgba(0xFFF5F7FAu);
    c.textPrimary = QColor::fromRgba(0xFF0D1B33u);
    c.textSecondary = QColor::fromRgba(0xFF607898u);
    c.textTertiary = QColor::fromRgba(0xFF8AA0B8u);
    c.textMuted = QColor::fromRgba(0xFFB8C4D4u);
    c.textHint = QColor::fromRgba(0xFF9BAFB8u);
    c.textInverse = QColor::fromRgba(0xFFFFFFFFu);
    c.border = QColor::fromRgba(0xFFDAEAF5u);
    c.borderFocus = QColor::fromRgba(0xFF4A7FC1u);
    c.divider = QColor::fromRgba(0xFFDAEAF5u);
    c.success = QColor::fromRgba(0xFF66BB6Au);
    c.warning = QColor::fromRgba(0xFFFFB74Du);
    c.error = QColor::fromRgba(0xFFEF5350u);
    c.info = QColor::fromRgba(0xFF42A5F5u);
    // Hover and pressed are the tertiary colour at alpha 0x1A (26 of 255, about 10%) and 0x33 (51
    // of 255, 20%), so they tint what lies beneath instead of covering it.
    c.hover = QColor::fromRgba(0x1A4A7FC1u);
    c.pressed = QColor::fromRgba(0x334A7FC1u);
    c.accentAlt = QColor::fromRgba(0xFFD95F7Eu);
    c.disabled = QColor::fromRgba(0x668AA0B8u);
    c.accentSurface = QColor::fromRgba(0xFFFCE8EEu);
    c.highlight = QColor::fromRgba(0xFFFCE8EEu);
    c.shadow = QColor::fromRgba(0xFF0F1F3Du);
    c.skeletonBase = QColor::fromRgba(0xFFE8EDF2u);
    c.skeletonHighlight = QColor::fromRgba(0xFFF0F4F8u);
    c.primaryGradient = {QColor::fromRgba(0xFF0F1F3Du), QColor::fromRgba(0xFF1A3A6Bu)};
    c.accentGradient = {QColor::fromRgba(0xFFD95F7Eu), QColor::fromRgba(0xFFE87A96u)};
    c.warmGradient = {QColor::fromRgba(0xFFFFAB91u), QColor::fromRgba(0xFFFF7043u)};
    // The shades run from key 50 to 900, so the sixth is shade 500 and has to repeat the base
    // colour, here 0x0F1F3D.
    c.primarySwatch = swatch(0xFF0F1F3Du,
        {0xE8EDF5, 0xC5D0E5, 0x9EB0CC, 0x7790B8, 0x5B78A3, 0x0F1F3D, 0x0A1530, 0x081225, 0x060E1A, 0x03070D});
    c.accentSwatch = swatch(0xFFD95F7Eu,
        {0xFDE8EE, 0xF9C5D1, 0xF59FB4, 0xF07997, 0xEC5C82, 0xD95F7E, 0xC94F6F, 0xB93F60, 0xA92F51, 0x991F42});
    c.tertiarySwatch = swatch(0xFF4A7FC1u,
        {0xE3F0F7, 0xB8DFF5, 0x97D0F1, 0x76C1ED, 0x55B2E9, 0x4A7FC1, 0x3B6DB0, 0x2C5B9F, 0x1D498E, 0x0E377D});
    return c;
}

SemanticColors makeDark()
{
    SemanticColors c;
    c.primary = QColor::fromRgba(0xFF3A6B9Eu);
    c.secondary = QColor::fromRgba(0xFF5A8AB5u);
    c.tertiary = QColor::fromRgba(0xFF8ABAE0u);
    c.accent = QColor::fromRgba(0xFFE87A96u);
    c.background = QColor::fromRgba(0xFF121826u);
    c.backgroundSoft = QColor::fromRgba(0xFF1E2A3Au);
    c.surface = QColor::fromRgba(0xFF1A2232u);
    c.card = QColor::fromRgba(0xFF1F2A3Au);
    c.drawerBackground = QColor::fromRgba(0xFF0F1F3Du);
    c.scaffoldBackground = QColor::fromRgba(0xFF121826u);
    c.textPrimary = QColor::fromRgba(0xFFF0F4FAu);
    c.textSecondary = QColor::fromRgba(0xFFC5D0E0u);
    c.textTertiary = QColor::fromRgba(0xFF9EB0C5u);
    c.textMuted = QColor::fromRgba(0xFF5A6E8Au);
    c.textHint = QColor::fromRgba(0xFF7A8AA3u);
    c.textInverse = QColor::fromRgba(0xFF0F1F3Du);
    c.border = QColor::fromRgba(0xFF2A3A4Au);
    c.borderFocus = QColor::fromRgba(0xFF6B9DCFu);
    c.divider = QColor::fromRgba(0xFF2A3A4Au);
    c.success = QColor::fromRgba(0xFF4CAF7Au);
    c.warning = QColor::fromRgba(0xFFF0B84Du);
    c.error = QColor::fromRgba(0xFFE57373u);
    c.info = QColor::fromRgba(0xFF64B5F6u);
    c.hover = QColor::fromRgba(0x1A6B9DCFu);
    c.pressed = QColor::fromRgba(0x336B9DCFu);
    c.accentAlt = QColor::fromRgba(0xFFF07A98u);
    c.disabled = QColor::fromRgba(0x665A6E8Au);
    c.accentSurface = QColor::fromRgba(0xFF1E2A3Au);
    c.highlight = QColor::fromRgba(0x33F07A98u);
    c.shadow = QColor::fromRgba(0xFF000000u);
    c.skeletonBase = QColor::fromRgba(0xFF1A2232u);
    c.skeletonHighlight = QColor::fromRgba(0xFF1F2A3Au);
    c.primaryGradient = {QColor::fromRgba(0xFF1E3A6Bu), QColor::fromRgba(0xFF2E5A8Au)};
    c.accentGradient = {QColor::fromRgba(0xFFF07A98u), QColor::fromRgba(0xFFE87A96u)};
    c.warmGradient = {QColor::fromRgba(0xFFFF8A65u), QColor::fromRgba(0xFFE64A19u)};
    // The dark swatches have bases of their own: this one is 0x1E3A6B while primary is 0x3A6B9E,
    // so shade 500 cannot stand in for the plain field.
    c.primarySwatch = swatch(0xFF1E3A6Bu,
        {0xE8EDF5, 0xC5D0E5, 0x9EB0CC, 0x7790B8, 0x5B78A3, 0x1E3A6B, 0x18305A, 0x122649, 0x0C1C38, 0x061227});
    c.accentSwatch = swatch(0xFFF07A98u,
        {0xFDE8EE, 0xF9C5D1, 0xF59FB4, 0xF07997, 0xEC5C82, 0xF07A98, 0xE87A96, 0xE05A7A, 0xD83A5E, 0xD01A42});
    c.tertiarySwatch = swatch(0xFF6B9DCFu,
        {0xE1EDF8, 0xB8DDF5, 0x97D0F1, 0x76C1ED, 0x55B2E9, 0x6B9DCF, 0x5B8BBF, 0x4B79AF, 0x3B679F, 0x2B558F});
    return c;
}

} // namespace

QColor ColorSwatch::shade(int key) const
{
    // A key shares its index with its shade, so this order must match the lists given to swatch.
    // shade(500) finds index 5; shade(550) matches nothing and gives the base colour.
    static constexpr std::array<int, 10> keys{50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key)
            return shades[i];
    }
    return color;
}

const SemanticColors &NavyRosePalette::light() const
{
    // Initialised once, even when threads race for the first call, and kept until the process
    // exits, so callers may hold the reference.
    static const SemanticColors colors = makeLight();
    return colors;
}

const SemanticColors &NavyRosePalette::dark() const
{
    static const SemanticColors colors = makeDark();
    return colors;
}

const ThemePalette &activePalette()
{
    // Both sets come from this one object, so another palette type here changes light and dark
    // together.
    static const NavyRosePalette palette;
    return palette;
}

const SemanticColors &lightThemeColors()
{
    return activePalette().light();
}

const SemanticColors &darkThemeColors()
{
    return activePalette().dark();
}

SemanticColorsTheme SemanticColorsTheme::lerp(const SemanticColorsTheme *, double) const
{
    // Neither argument is read, so a null other or a t outside 0 to 1 makes no difference.
    return SemanticColorsTheme(m_colors);
}

QColor withOpacity(const QColor &color, double opacity)
{
    QColor c = color;
    // The alpha is replaced, not scaled: a hover colour of about 10% given 0.5 comes out at 50%.
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

} // namespace halvo
