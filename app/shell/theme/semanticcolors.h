#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace halvo {

// A two-colour linear gradient from the top left to the bottom right, clamped at its ends.
struct LinearGradient {
    Q_GADGET
    QML_VALUE_TYPE(linearGradient)
    Q_PROPERTY(QColor begin MEMBER begin)
    Q_PROPERTY(QColor end MEMBER end)

public:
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

// The semantic colour set of a theme: what every view draws with (QML: Theme.colors.primary).
// A colour is declared here and nowhere else (its field and its property); the field names are
// the names that views use.
struct SemanticColors {
    Q_GADGET
    QML_VALUE_TYPE(semanticColors)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor backgroundSoft MEMBER backgroundSoft)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor drawerBackground MEMBER drawerBackground)
    Q_PROPERTY(QColor scaffoldBackground MEMBER scaffoldBackground)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary)
    Q_PROPERTY(QColor textMuted MEMBER textMuted)
    Q_PROPERTY(QColor textHint MEMBER textHint)
    Q_PROPERTY(QColor textInverse MEMBER textInverse)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor borderFocus MEMBER borderFocus)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor info MEMBER info)
    Q_PROPERTY(QColor hover MEMBER hover)
    Q_PROPERTY(QColor pressed MEMBER pressed)
    Q_PROPERTY(QColor accentAlt MEMBER accentAlt)
    Q_PROPERTY(QColor disabled MEMBER disabled)
    Q_PROPERTY(QColor accentSurface MEMBER accentSurface)
    Q_PROPERTY(QColor highlight MEMBER highlight)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor skeletonBase MEMBER skeletonBase)
    Q_PROPERTY(QColor skeletonHighlight MEMBER skeletonHighlight)
    Q_PROPERTY(halvo::LinearGradient primaryGradient MEMBER primaryGradient)
    Q_PROPERTY(halvo::LinearGradient accentGradient MEMBER accentGradient)
    Q_PROPERTY(halvo::LinearGradient warmGradient MEMBER warmGradient)

public:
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
