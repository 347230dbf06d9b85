/*
 * Turns a palette of semantic colours and a brightness into a complete ThemeData. The light and
 * dark builders each pair a palette with its brightness and hand both to buildThemeData, which
 * derives the text shades first because the text styles, the colour scheme and the component
 * colours read from them. Contrast::readable adjusts the colours that must be legible on known
 * grounds; the others come straight from the palette, a swatch shade or a fixed opacity.
 */
#include "shell/theme/themedata.h"

#include "shell/theme/contrast.h"

namespace halvo {

namespace {

// These values are in ARGB order, so the leading FF makes each colour opaque.
const QColor white = QColor::fromRgba(0xFFFFFFFFu);
const QColor black = QColor::fromRgba(0xFF000000u);
// Shades of the Material Design grey swatch.
const QColor grey50 = QColor::fromRgba(0xFFFAFAFAu);
const QColor grey300 = QColor::fromRgba(0xFFE0E0E0u);
const QColor grey400 = QColor::fromRgba(0xFFBDBDBDu);
const QColor grey600 = QColor::fromRgba(0xFF757575u);
const QColor grey700 = QColor::fromRgba(0xFF616161u);
const QColor grey800 = QColor::fromRgba(0xFF424242u);

// Fills every field of TextColors; a colour added there also needs a line here, or it stays an
// invalid QColor.
TextColors textShades(const SemanticColors &c)
{
    TextColors t;
    t.primary = textShade(c.primary, c);
    t.secondary = textShade(c.secondary, c);
    t.tertiary = textShade(c.tertiary, c);
    t.accent = textShade(c.accent, c);
    t.success = textShade(c.success, c);
    t.warning = textShade(c.warning, c);
    t.error = textShade(c.error, c);
    t.info = textShade(c.info, c);
    t.textSecondary = textShade(c.textSecondary, c);
    t.textTertiary = textShade(c.textTertiary, c);
    t.textMuted = textShade(c.textMuted, c);
    t.textHint = textShade(c.textHint, c);
    return t;
}

// Entries are found by position: ThemeData::text uses the TextRole value as the index, so the rows
// must keep the order of that enum. TextRole::bodySmall is 11, for example, and gives the twelfth
// row, size 12 in the secondary colour. Within a row the order is size, weight, letter spacing,
// line height, colour.
std::array<TextStyle, textRoleCount> textTheme(const SemanticColors &c, const TextColors &text)
{
    const QColor p = c.textPrimary;
    const QColor s = text.textSecondary;
    return {{
        {32, 700, -1.0, 0, p}, // display
        {28, 700, -0.5, 0, p},
        {24, 700, 0, 0, p},
        {22, 600, 0, 0, p}, // headline
        {20, 600, 0, 0, p},
        {18, 600, 0, 0, p},
        {20, 600, 0.5, 0, p}, // title
        {18, 600, 0, 0, p},
        {16, 600, 0, 0, p},
        {16, 400, 0, 1.5, p}, // body
        {14, 400, 0, 1.5, p},
        {12, 400, 0, 1.5, s},
        {14, 600, 0.5, 0, p}, // label
        {12, 600, 0.5, 0, p},
        {10, 600, 0.5, 0, s},
    }};
}

} // namespace

// Checks the colour against eight grounds: the four plain ones and the same four with the colour's
// own tint laid over them. One shade therefore serves both plain text and text on a chip filled
// with its own colour.
QColor textShade(const QColor &color, const SemanticColors &c)
{
    const QList<QColor> grounds{c.card, c.surface, c.background, c.backgroundSoft};
    // The loop appends to this copy, because growing the list being iterated would invalidate its
    // iterators.
    QList<QColor> on = grounds;
    for (const QColor &ground : grounds)
        on << Contrast::over(withOpacity(color, TextColors::maxTint), ground);
    return Contrast::readable(color, on);
}

// Carries over only what QFont can hold. The line height and the colour are not part of the
// result, so whoever draws the text has to apply them separately.
QFont TextStyle::font(const QString &family) const
{
    QFont f(family);
    // Pixels, not points, so the size does not vary with the screen's DPI; the letter spacing
    // below is absolute too, so -1.0 draws the letters one pixel closer.
    f.setPixelSize(size);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

ThemeData buildThemeData(const SemanticColors &c, Brightness brightness)
{
    const bool dark = brightness == Brightness::dark;
    // Text on filled areas is black in the dark theme, whose fills mostly take lighter swatch
    // shades (300 against 600), and white in the light one.
    const QColor on = dark ? black : white;
    // Both arguments are evaluated whatever the brightness. The result is a copy, so passing
    // temporaries such as withOpacity(...) is fine.
    const auto pick = [dark](const QColor &whenDark, const QColor &whenLight) {
        return dark ? whenDark : whenLight;
    };

    ThemeData t;
    t.brightness = brightness;
    t.textColors = textShades(c);
    // Refers into t, so t.textColors must be filled before anything below reads it.
    const TextColors &text = t.textColors;
    t.fontFamily = QStringLiteral("Inter");
    t.scaffoldBackground = c.scaffoldBackground;
    t.canvas = c.surface;
    t.card = c.card;
    t.divider = c.divider;
    t.highlight = withOpacity(c.highlight, dark ? 0.2 : 0.3);
    t.splash = withOpacity(c.secondary, dark ? 0.1 : 0.2);
    t.hover = c.hover;

    ColorScheme &s = t.colorScheme;
    s.primary = c.primary;
    s.onPrimary = on;
    s.primaryContainer = c.primarySwatch.shade(dark ? 300 : 600);
    s.onPrimaryContainer = on;
    s.secondary = c.secondary;
    s.onSecondary = on;
    s.secondaryContainer = c.accentSwatch.shade(dark ? 300 : 600);
    s.onSecondaryContainer = on;
    s.tertiary = c.tertiarySwatch.shade(dark ? 300 : 600);
    s.onTertiary = black;
    s.tertiaryContainer = c.tertiarySwatch.shade(dark ? 800 : 200);
    s.onTertiaryContainer = c.textPrimary;
    s.surface = c.surface;
    s.onSurface = c.textPrimary;
    s.background = c.background;
    s.onBackground = c.textPrimary;
    s.error = c.error;
    s.onError = white;
    s.errorContainer = withOpacity(c.error, dark ? 0.2 : 0.1);
    s.onErrorContainer = text.error;
    s.outline = c.border;
    s.outlineVariant = dark ? withOpacity(c.border, 0.5) : c.border;
    s.shadow = withOpacity(c.shadow, dark ? 0.5 : 0.15);
    s.surfaceTint = dark ? withOpacity(c.secondary, 0.3) : c.secondary;
    s.inversePrimary = c.primarySwatch.shade(dark ? 200 : 600);
    s.inverseSurface = dark ? c.background : c.surface;

    t.textTheme = textTheme(c, text);

    ComponentTheme &k = t.components;
    k.appBarBackground = c.primarySwatch.shade(dark ? 300 : 600);
    k.appBarForeground = on;
    k.appBarShadow = withOpacity(c.shadow, dark ? 0.3 : 0.15);
    // Fills darkened (or lightened) where their text would not read on the palette's shade.
    k.fabBackground = Contrast::readable(pick(c.secondary, c.accent), on);
    k.fabForeground = on;
    k.dialogBackground = c.surface;
    k.dialogShadow = withOpacity(c.shadow, dark ? 0.5 : 0.15);
    k.dialogBarrier = withOpacity(black, 0.54); // the toolkit's modal barrier, in both themes
    k.elevatedBackground = Contrast::readable(pick(c.secondary, c.primary), on);
    k.elevatedForeground = on;
    // The disabled colours are fixed greys and do not follow the palette.
    k.elevatedDisabledBackground = pick(grey700, grey300);
    k.elevatedDisabledForeground = pick(grey400, grey600);
    k.inputFill = c.surface;
    k.inputBorder = c.border;
    k.inputFocusedBorder = c.accent;
    k.inputErrorBorder = c.error;
    k.inputDisabledBorder = withOpacity(c.border, 0.5);
    k.inputLabel = text.primary;
    k.inputFloatingLabel = text.accent;
    k.inputHint = text.textHint;
    k.cardColor = c.card;
    k.cardShadow = withOpacity(c.shadow, dark ? 0.5 : 0.1);
    // The same fill in both themes, independent of the palette; only the scrim varies.
    k.drawerBackground = QColor::fromRgba(0xFF0F1F3Du);
    k.drawerScrim = withOpacity(c.shadow, dark ? 0.8 : 0.5);
    k.selection = withOpacity(c.secondary, 0.5);
    k.cursor = c.accent;
    k.progress = c.accent;
    k.progressTrack = withOpacity(c.secondary, dark ? 0.2 : 0.3);
    k.tabIndicator = c.accent;
    k.tabSelectedLabel = pick(text.secondary, text.primary);
    k.tabUnselectedLabel = text.textSecondary;
    k.chipBackground = withOpacity(c.secondary, dark ? 0.2 : 0.3);
    k.chipSelected = c.accent;
    // The light theme inverts the bar, using the text colour as the fill with white text on it.
    k.snackBarBackground = pick(c.background, c.textPrimary);
    k.snackBarText = pick(c.textPrimary, white);
    // Reads the bar's fill set just above, so it must stay after that assignment.
    k.snackBarAction = Contrast::readable(pick(c.primary, c.secondary), k.snackBarBackground);
    k.tooltipBackground = withOpacity(c.textPrimary, 0.95);
    k.tooltipText = c.surface;
    k.navigationBackground = c.surface;
    k.navigationSelected = pick(text.secondary, text.primary);
    k.navigationUnselected = text.textSecondary;
    k.switchThumbSelected = pick(c.accent, white);
    k.switchThumbUnselected = pick(grey400, grey50);
    k.switchTrackSelected = pick(withOpacity(c.secondary, 0.4), c.accent);
    k.switchTrackUnselected = pick(grey800, grey400);
    k.listTileSelected = withOpacity(c.secondary, dark ? 0.1 : 0.3);
    // A ring is not body text, so it is held to the large-text contrast level, and against three
    // grounds without the soft background.
    k.focusRing = Contrast::readable(c.borderFocus, {c.card, c.surface, c.background}, Contrast::largeText);

    t.semanticColors = SemanticColorsTheme(c);
    return t;
}

// Palette and brightness have to match, since the brightness alone selects the shades, the
// opacities and the black or white foreground.
ThemeData buildLightTheme()
{
    return buildThemeData(lightThemeColors(), Brightness::light);
}

ThemeData buildDarkTheme()
{
    return buildThemeData(darkThemeColors(), Brightness::dark);
}

} // namespace halvo
