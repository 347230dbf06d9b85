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
    Q_PROPERTY(QColor begin MEMBER begin FINAL)
    Q_PROPERTY(QColor end MEMBER end FINAL)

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
    Q_PROPERTY(QColor primary MEMBER primary FINAL)
    Q_PROPERTY(QColor secondary MEMBER secondary FINAL)
    Q_PROPERTY(QColor tertiary MEMBER tertiary FINAL)
    Q_PROPERTY(QColor accent MEMBER accent FINAL)
    Q_PROPERTY(QColor background MEMBER background FINAL)
    Q_PROPERTY(QColor backgroundSoft MEMBER backgroundSoft FINAL)
    Q_PROPERTY(QColor surface MEMBER surface FINAL)
    Q_PROPERTY(QColor card MEMBER card FINAL)
    Q_PROPERTY(QColor drawerBackground MEMBER drawerBackground FINAL)
    Q_PROPERTY(QColor scaffoldBackground MEMBER scaffoldBackground FINAL)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary FINAL)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary FINAL)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary FINAL)
    Q_PROPERTY(QColor textMuted MEMBER textMuted FINAL)
    Q_PROPERTY(QColor textHint MEMBER textHint FINAL)
    Q_PROPERTY(QColor textInverse MEMBER textInverse FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(QColor borderFocus MEMBER borderFocus FINAL)
    Q_PROPERTY(QColor divider MEMBER divider FINAL)
    Q_PROPERTY(QColor success MEMBER success FINAL)
    Q_PROPERTY(QColor warning MEMBER warning FINAL)
    Q_PROPERTY(QColor error MEMBER error FINAL)
    Q_PROPERTY(QColor info MEMBER info FINAL)
    Q_PROPERTY(QColor hover MEMBER hover FINAL)
    Q_PROPERTY(QColor pressed MEMBER pressed FINAL)
    Q_PROPERTY(QColor accentAlt MEMBER accentAlt FINAL)
    Q_PROPERTY(QColor disabled MEMBER disabled FINAL)
    Q_PROPERTY(QColor accentSurface MEMBER accentSurface FINAL)
    Q_PROPERTY(QColor highlight MEMBER highlight FINAL)
    Q_PROPERTY(QColor shadow MEMBER shadow FINAL)
    Q_PROPERTY(QColor skeletonBase MEMBER skeletonBase FINAL)
    Q_PROPERTY(QColor skeletonHighlight MEMBER skeletonHighlight FINAL)
    Q_PROPERTY(halvo::LinearGradient primaryGradient MEMBER primaryGradient FINAL)
    Q_PROPERTY(halvo::LinearGradient accentGradient MEMBER accentGradient FINAL)
    Q_PROPERTY(halvo::LinearGradient warmGradient MEMBER warmGradient FINAL)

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
