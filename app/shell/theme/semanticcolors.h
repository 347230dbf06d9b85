#pragma once

#include <QColor>

#include <array>

namespace halvo {

// A two-colour linear gradient from the top left to the bottom right, clamped at its ends.
struct LinearGradient {
    QColor begin;
    QColor end;
    bool operator==(const LinearGradient &) const = default;
};

// A colour with its ten shades 50, 100, 200, ..., 900; the colour itself is shade 500.
struct ColorSwatch {
    QColor color;
    std::array<QColor, 10> shades;

    // The shade of a key (50, 100, ..., 900); the colour itself for any other key.
    QColor shade(int key) const;
    bool operator==(const ColorSwatch &) const = default;
};

// The semantic colour set of a theme: what every view draws with.
struct SemanticColors {
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor accent;
    QColor background;
    QColor backgroundSoft;
    QColor surface;
    QColor card;
    QColor drawerBackground;
    QColor scaffoldBackground;
    QColor textPrimary;
    QColor textSecondary;
    QColor textTertiary;
    QColor textMuted;
    QColor textHint;
    QColor textInverse;
    QColor border;
    QColor borderFocus;
    QColor divider;
    QColor success;
    QColor warning;
    QColor error;
    QColor info;
    QColor hover;
    QColor pressed;
    QColor accentAlt;
    QColor disabled;
    QColor accentSurface;
    QColor highlight;
    QColor shadow;
    QColor skeletonBase;
    QColor skeletonHighlight;
    LinearGradient primaryGradient;
    LinearGradient accentGradient;
    LinearGradient warmGradient;
    ColorSwatch primarySwatch;
    ColorSwatch accentSwatch;
    ColorSwatch tertiarySwatch;

    bool operator==(const SemanticColors &) const = default;
};

// A source of the light and the dark semantic colour sets.
class ThemePalette {
public:
    virtual ~ThemePalette() = default;
    virtual const SemanticColors &light() const = 0;
    virtual const SemanticColors &dark() const = 0;
};

// The navy and rose palette of the application.
class NavyRosePalette final : public ThemePalette {
public:
    const SemanticColors &light() const override;
    const SemanticColors &dark() const override;
};

// The process-wide palette and its two sets.
const ThemePalette &activePalette();
const SemanticColors &lightThemeColors();
const SemanticColors &darkThemeColors();

// The theme extension that carries a semantic colour set. Interpolation does not blend: it keeps
// this extension's own set.
class SemanticColorsTheme {
public:
    explicit SemanticColorsTheme(SemanticColors colors)
        : m_colors(std::move(colors))
    {
    }
    const SemanticColors &colors() const { return m_colors; }
    SemanticColorsTheme lerp(const SemanticColorsTheme *other, double t) const;
    bool operator==(const SemanticColorsTheme &) const = default;

private:
    SemanticColors m_colors;
};

// The colour at opacity p: its red, green and blue with alpha p.
QColor withOpacity(const QColor &color, double opacity);

} // namespace halvo
