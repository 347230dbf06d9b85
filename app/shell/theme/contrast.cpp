#include "shell/theme/contrast.h"

#include <algorithm>
#include <cmath>

namespace halvo::Contrast {

namespace {

double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double ratioOfLuminances(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colour as it is drawn: eight bits a channel.
QColor drawn(const QColor &color)
{
    return QColor::fromRgba(color.rgba());
}

QColor withLightness(double hue, double saturation, double lightness)
{
    return drawn(QColor::fromHslF(static_cast<float>(hue), static_cast<float>(saturation),
        static_cast<float>(std::clamp(lightness, 0.0, 1.0))));
}

QColor withAlpha(const QColor &color, double alpha)
{
    QColor c = color.toRgb();
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// The nearest shade of `start` (its hue and saturation kept, its lightness moved towards black or
// white) that `reads`; the end itself when none does. Each channel moves one way with the
// lightness, so whether a shade reads does too.
template <typename Reads> QColor shadeWhere(const QColor &start, bool darken, const Reads &reads)
{
    double hue = start.hslHueF();
    double saturation = start.hslSaturationF();
    if (hue < 0) {
        hue = 0;
        saturation = 0;
    }
    double near = start.lightnessF();
    double far = darken ? 0.0 : 1.0;
    if (!reads(withLightness(hue, saturation, far)))
        return withLightness(hue, saturation, far);
    for (int i = 0; i < 24; ++i) {
        const double middle = (near + far) / 2;
        if (reads(withLightness(hue, saturation, middle)))
            far = middle;
        else
            near = middle;
    }
    return withLightness(hue, saturation, far);
}

} // namespace

double luminance(const QColor &color)
{
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor over(const QColor &top, const QColor &ground)
{
    const QColor t = top.toRgb();
    const QColor g = ground.toRgb();
    const double a = t.alphaF();
    const double alpha = a + g.alphaF() * (1 - a);
    if (alpha <= 0)
        return QColor(0, 0, 0, 0);
    const auto mix = [&](double tc, double gc) {
        return (tc * a + gc * g.alphaF() * (1 - a)) / alpha;
    };
    return drawn(QColor::fromRgbF(static_cast<float>(mix(t.redF(), g.redF())),
        static_cast<float>(mix(t.greenF(), g.greenF())), static_cast<float>(mix(t.blueF(), g.blueF())),
        static_cast<float>(alpha)));
}

double ratio(const QColor &text, const QColor &ground)
{
    return ratioOfLuminances(luminance(over(text, ground)), luminance(ground));
}

double minimumFor(double pixelSize, int weight)
{
    const bool large = pixelSize >= 24 || (pixelSize >= 18.66 && weight >= 700);
    return large ? largeText : normalText;
}

QColor readable(const QColor &color, const QColor &ground, double minimum)
{
    const QColor start = over(color, ground);
    if (ratio(start, ground) >= minimum + shadeMargin)
        return start;
    // Towards black on a light ground, towards white on a dark one; the other way when that
    // end cannot reach the ratio and the other can.
    const double toBlack = ratio(Qt::black, ground);
    const double toWhite = ratio(Qt::white, ground);
    bool darken = toBlack >= toWhite;
    if (darken && toBlack < minimum && toWhite >= minimum)
        darken = false;
    else if (!darken && toWhite < minimum && toBlack >= minimum)
        darken = true;
    return shadeWhere(start, darken, [&](const QColor &shade) {
        return ratio(shade, ground) >= minimum + shadeMargin;
    });
}

QColor fill(const QColor &color, const QColor &label, double minimum)
{
    const QColor start = drawn(color.toRgb());
    const QColor veil = withAlpha(label, hoverVeil);
    const auto reads = [&](const QColor &shade) {
        const double least = minimum + shadeMargin;
        return ratio(label, shade) >= least && ratio(label, over(veil, shade)) >= least;
    };
    if (reads(start))
        return start;
    // Away from the label: towards black under a light label, towards white under a dark one.
    return shadeWhere(start, ratio(Qt::black, label) >= ratio(Qt::white, label), reads);
}

QColor readable(const QColor &color, const QList<QColor> &grounds, double minimum)
{
    if (grounds.isEmpty())
        return color;
    QColor result = over(color, grounds.first());
    // Moving for one ground only moves further from the others of the same kind; a few rounds
    // settle it.
    for (int round = 0; round < 4; ++round) {
        bool reads = true;
        for (const QColor &ground : grounds) {
            if (ratio(result, ground) < minimum + shadeMargin) {
                result = readable(result, ground, minimum);
                reads = false;
            }
        }
        if (reads)
            break;
    }
    return result;
}

} // namespace halvo::Contrast
