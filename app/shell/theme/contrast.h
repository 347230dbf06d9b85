#pragma once

// Contrast of text against what it is drawn on (WCAG 2 relative luminance and ratio), and the
// shade of a colour that reads on a ground:
//
//     const QColor text = Contrast::readable(colors.warning, colors.card); // warning's hue, darker
//     Contrast::ratio(text, colors.card) >= Contrast::normalText;           // true

#include <QColor>
#include <QList>

namespace halvo::Contrast {

// The least ratio of normal text, and of large text (24 px, or 18.66 px bold and heavier).
inline constexpr double normalText = 4.5;
inline constexpr double largeText = 3.0;

// The relative luminance of a colour, its alpha ignored (0 black, 1 white).
double luminance(const QColor &color);
// `top` drawn over `ground` (its alpha blended; the result is opaque when `ground` is).
QColor over(const QColor &top, const QColor &ground);
// The contrast ratio of `text` over `ground` (1 to 21), each blended over what lies below it:
// `text` over `ground`, `ground` as given.
double ratio(const QColor &text, const QColor &ground);
// How far above the ratio it needs a moved shade aims: what is drawn is blended in eight bits a
// channel, and comes out a little either side of the blend computed here.
inline constexpr double shadeMargin = 0.1;
// The ratio that text of this pixel size and weight needs.
double minimumFor(double pixelSize, int weight);
// `color` with its hue and saturation kept and its lightness moved away from `ground` just far
// enough to reach `minimum` with the margin against it; `color` itself when it already does.
// Opaque.
QColor readable(const QColor &color, const QColor &ground, double minimum = normalText);
// The same against every ground of a list (all light, or all dark).
QColor readable(const QColor &color, const QList<QColor> &grounds, double minimum = normalText);

// How far a hovered or focused control tints its fill towards its label's colour.
inline constexpr double hoverVeil = 0.125;
// The shade of `color` (hue and saturation kept) that `label` reads on (with the margin) as the
// fill of a control or a chip, also while a hover or focus veil of the label's colour lies over
// it: `color` itself when it already does. Opaque.
//
//     Contrast::fill(colors.accent, Qt::white); // the accent, darker: white reads on it
QColor fill(const QColor &color, const QColor &label, double minimum = normalText);

} // namespace halvo::Contrast
