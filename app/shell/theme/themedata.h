#pragma once

#include "shell/theme/semanticcolors.h"

#include <QFont>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

enum class Brightness { light, dark };

// The colour roles of a theme's colour scheme.
struct ColorScheme {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor surface, onSurface, background, onBackground;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor outline, outlineVariant, shadow, surfaceTint, inversePrimary, inverseSurface;
};

struct TextStyle {
    int size = 14;
    int weight = 400;
    double letterSpacing = 0;
    double height = 0; // line height as a multiple of the size; 0 = the font's own
    QColor color;

    // The font of this style in a family.
    QFont font(const QString &family) const;
};

enum class TextRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};
inline constexpr int textRoleCount = 15;

// Component settings that the views of the shell and the screens draw with (QML:
// Theme.components.appBarBackground).
struct ComponentTheme {
    Q_GADGET
    QML_VALUE_TYPE(componentTheme)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground FINAL)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground FINAL)
    Q_PROPERTY(QColor appBarShadow MEMBER appBarShadow FINAL)
    Q_PROPERTY(QColor fabBackground MEMBER fabBackground FINAL)
    Q_PROPERTY(QColor fabForeground MEMBER fabForeground FINAL)
    Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground FINAL)
    Q_PROPERTY(QColor dialogShadow MEMBER dialogShadow FINAL)
    Q_PROPERTY(QColor dialogBarrier MEMBER dialogBarrier FINAL)
    Q_PROPERTY(QColor elevatedBackground MEMBER elevatedBackground FINAL)
    Q_PROPERTY(QColor elevatedForeground MEMBER elevatedForeground FINAL)
    Q_PROPERTY(QColor elevatedDisabledBackground MEMBER elevatedDisabledBackground FINAL)
    Q_PROPERTY(QColor elevatedDisabledForeground MEMBER elevatedDisabledForeground FINAL)
    Q_PROPERTY(QColor inputFill MEMBER inputFill FINAL)
    Q_PROPERTY(QColor inputBorder MEMBER inputBorder FINAL)
    Q_PROPERTY(QColor inputFocusedBorder MEMBER inputFocusedBorder FINAL)
    Q_PROPERTY(QColor inputErrorBorder MEMBER inputErrorBorder FINAL)
    Q_PROPERTY(QColor inputDisabledBorder MEMBER inputDisabledBorder FINAL)
    Q_PROPERTY(QColor inputLabel MEMBER inputLabel FINAL)
    Q_PROPERTY(QColor inputFloatingLabel MEMBER inputFloatingLabel FINAL)
    Q_PROPERTY(QColor inputHint MEMBER inputHint FINAL)
    Q_PROPERTY(QColor cardColor MEMBER cardColor FINAL)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow FINAL)
    Q_PROPERTY(QColor drawerBackground MEMBER drawerBackground FINAL)
    Q_PROPERTY(QColor drawerScrim MEMBER drawerScrim FINAL)
    Q_PROPERTY(QColor selection MEMBER selection FINAL)
    Q_PROPERTY(QColor cursor MEMBER cursor FINAL)
    Q_PROPERTY(QColor progress MEMBER progress FINAL)
    Q_PROPERTY(QColor progressTrack MEMBER progressTrack FINAL)
    Q_PROPERTY(QColor tabIndicator MEMBER tabIndicator FINAL)
    Q_PROPERTY(QColor tabSelectedLabel MEMBER tabSelectedLabel FINAL)
    Q_PROPERTY(QColor tabUnselectedLabel MEMBER tabUnselectedLabel FINAL)
    Q_PROPERTY(QColor chipBackground MEMBER chipBackground FINAL)
    Q_PROPERTY(QColor chipSelected MEMBER chipSelected FINAL)
    Q_PROPERTY(QColor snackBarBackground MEMBER snackBarBackground FINAL)
    Q_PROPERTY(QColor snackBarText MEMBER snackBarText FINAL)
    Q_PROPERTY(QColor snackBarAction MEMBER snackBarAction FINAL)
    Q_PROPERTY(QColor tooltipBackground MEMBER tooltipBackground FINAL)
    Q_PROPERTY(QColor tooltipText MEMBER tooltipText FINAL)
    Q_PROPERTY(QColor navigationBackground MEMBER navigationBackground FINAL)
    Q_PROPERTY(QColor navigationSelected MEMBER navigationSelected FINAL)
    Q_PROPERTY(QColor navigationUnselected MEMBER navigationUnselected FINAL)
    Q_PROPERTY(QColor switchThumbSelected MEMBER switchThumbSelected FINAL)
    Q_PROPERTY(QColor switchThumbUnselected MEMBER switchThumbUnselected FINAL)
    Q_PROPERTY(QColor switchTrackSelected MEMBER switchTrackSelected FINAL)
    Q_PROPERTY(QColor switchTrackUnselected MEMBER switchTrackUnselected FINAL)
    Q_PROPERTY(QColor listTileSelected MEMBER listTileSelected FINAL)
    Q_PROPERTY(QColor focusRing MEMBER focusRing FINAL)
    Q_PROPERTY(int appBarElevation MEMBER appBarElevation FINAL)
    Q_PROPERTY(int dialogRadius MEMBER dialogRadius FINAL)
    Q_PROPERTY(int cardRadius MEMBER cardRadius FINAL)
    Q_PROPERTY(int cardElevation MEMBER cardElevation FINAL)
    Q_PROPERTY(int drawerWidth MEMBER drawerWidth FINAL)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius FINAL)
    Q_PROPERTY(int textButtonRadius MEMBER textButtonRadius FINAL)
    Q_PROPERTY(int inputRadius MEMBER inputRadius FINAL)
    Q_PROPERTY(int sheetRadius MEMBER sheetRadius FINAL)
    Q_PROPERTY(int chipRadius MEMBER chipRadius FINAL)
    Q_PROPERTY(int navigationBarHeight MEMBER navigationBarHeight FINAL)

public:
    QColor appBarBackground, appBarForeground, appBarShadow;
    QColor fabBackground, fabForeground;
    QColor dialogBackground, dialogShadow, dialogBarrier;
    QColor elevatedBackground, elevatedForeground, elevatedDisabledBackground, elevatedDisabledForeground;
    QColor inputFill, inputBorder, inputFocusedBorder, inputErrorBorder, inputDisabledBorder;
    QColor inputLabel, inputFloatingLabel, inputHint;
    QColor cardColor, cardShadow;
    QColor drawerBackground, drawerScrim;
    QColor selection, cursor;
    QColor progress, progressTrack;
    QColor tabIndicator, tabSelectedLabel, tabUnselectedLabel;
    QColor chipBackground, chipSelected;
    QColor snackBarBackground, snackBarText, snackBarAction;
    QColor tooltipBackground, tooltipText;
    QColor navigationBackground, navigationSelected, navigationUnselected;
    QColor switchThumbSelected, switchThumbUnselected, switchTrackSelected, switchTrackUnselected;
    QColor listTileSelected;
    // The ring around the control that has the keyboard focus.
    QColor focusRing;
    int appBarElevation = 4, dialogRadius = 20, cardRadius = 16, cardElevation = 2, drawerWidth = 280;
    int buttonRadius = 12, textButtonRadius = 8, inputRadius = 12, sheetRadius = 20, chipRadius = 8;
    int navigationBarHeight = 64;
    // The label of every button (ThemeRef::font("button")).
    TextStyle buttonText{16, 600, 0.5};
};

// Text in the semantic colours: each the shade of its colour (hue kept) that reads on the
// theme's grounds (card, surface, background, soft background) and on its own colour's tint
// over them, up to maxTint (QML: Theme.text.warning).
struct TextColors {
    Q_GADGET
    QML_VALUE_TYPE(textColors)
    Q_PROPERTY(QColor primary MEMBER primary FINAL)
    Q_PROPERTY(QColor secondary MEMBER secondary FINAL)
    Q_PROPERTY(QColor tertiary MEMBER tertiary FINAL)
    Q_PROPERTY(QColor accent MEMBER accent FINAL)
    Q_PROPERTY(QColor success MEMBER success FINAL)
    Q_PROPERTY(QColor warning MEMBER warning FINAL)
    Q_PROPERTY(QColor error MEMBER error FINAL)
    Q_PROPERTY(QColor info MEMBER info FINAL)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary FINAL)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary FINAL)
    Q_PROPERTY(QColor textMuted MEMBER textMuted FINAL)
    Q_PROPERTY(QColor textHint MEMBER textHint FINAL)

public:
    // The strongest tint of a colour that text in it is drawn on (a status chip's fill).
    static constexpr double maxTint = 0.2;

    QColor primary, secondary, tertiary, accent;
    QColor success, warning, error, info;
    QColor textSecondary, textTertiary, textMuted, textHint;
    bool operator==(const TextColors &) const = default;
};

// A theme: brightness, colour scheme, text theme, component settings, font family and the
// semantic colour extension (absent in a theme built without it).
struct ThemeData {
    Brightness brightness = Brightness::light;
    QString fontFamily;
    QColor scaffoldBackground, canvas, card, divider, highlight, splash, hover;
    ColorScheme colorScheme;
    std::array<TextStyle, textRoleCount> textTheme;
    ComponentTheme components;
    TextColors textColors;
    std::optional<SemanticColorsTheme> semanticColors;

    bool isDark() const { return brightness == Brightness::dark; }
    const TextStyle &text(TextRole role) const { return textTheme[static_cast<std::size_t>(role)]; }
};

// A colour's shade for text on the grounds of a colour set (card, surface, background, soft
// background) and on the colour's own tint over them, up to TextColors::maxTint.
QColor textShade(const QColor &color, const SemanticColors &colors);

ThemeData buildLightTheme();
ThemeData buildDarkTheme();
ThemeData buildThemeData(const SemanticColors &colors, Brightness brightness);

} // namespace halvo
