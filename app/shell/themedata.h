#pragma once

#include "shell/semanticcolors.h"

#include <QFont>
#include <QString>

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

// Component settings that the views of the shell and the screens draw with.
struct ComponentTheme {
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
    int appBarElevation = 4, dialogRadius = 20, cardRadius = 16, cardElevation = 2, drawerWidth = 280;
    int buttonRadius = 12, textButtonRadius = 8, inputRadius = 12, sheetRadius = 20, chipRadius = 8;
    int navigationBarHeight = 64;
    // The label of every button.
    TextStyle buttonText{16, 600, 0.5};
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
    std::optional<SemanticColorsTheme> semanticColors;

    bool isDark() const { return brightness == Brightness::dark; }
    const TextStyle &text(TextRole role) const { return textTheme[static_cast<std::size_t>(role)]; }
};

ThemeData buildLightTheme();
ThemeData buildDarkTheme();
ThemeData buildThemeData(const SemanticColors &colors, Brightness brightness);

} // namespace halvo
