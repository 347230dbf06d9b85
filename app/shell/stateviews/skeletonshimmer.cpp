/*
 * Computes the gradient stops of a moving highlight. Each setter that changes an input
 * recalculates all four stops through update() and then emits changed(), so the position and
 * colour getters only read stored results. colorAt() evaluates the gradient at one point, which
 * stops() uses for the left edge.
 */
#include "shell/stateviews/skeletonshimmer.h"

#include <algorithm>

namespace halvo {

namespace {

QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto channel = [t](double a, double b) {
        return a + (b - a) * t;
    };
    return QColor::fromRgbF(static_cast<float>(channel(from.redF(), to.redF())),
        static_cast<float>(channel(from.greenF(), to.greenF())),
        static_cast<float>(channel(from.blueF(), to.blueF())),
        static_cast<float>(channel(from.alphaF(), to.alphaF())));
}

} // namespace

void SkeletonShimmer::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void SkeletonShimmer::setBase(const QColor &color)
{
    if (color == m_base)
        return;
    m_base = color;
    update();
}

void SkeletonShimmer::setHighlight(const QColor &color)
{
    if (color == m_highlight)
        return;
    m_highlight = color;
    update();
}

void SkeletonShimmer::update()
{
    // Stored before the signal goes out, so bindings that react to it read the new stops.
    m_stops = stops(m_value, m_base, m_highlight);
    emit changed();
}

std::pair<double, double> SkeletonShimmer::span(double v)
{
    return {-1 - 2 * v, 1 - 2 * v};
}

QColor SkeletonShimmer::colorAt(double fraction, double v, const QColor &base, const QColor &highlight)
{
    // Where the point lies along the gradient: 0 at its start, 1 at its end.
    const auto [start, end] = span(v);
    const double x = -1 + 2 * fraction;
    // The span is always 2 wide, so the division is sound. With v = 0.25 it runs from -1.5 to 0.5,
    // and the left edge lies at 0.25, halfway from base to highlight.
    const double along = (x - start) / (end - start);
    if (along <= 0 || along >= 1)
        return base;
    return along <= 0.5 ? mix(base, highlight, along / 0.5) : mix(highlight, base, (along - 0.5) / 0.5);
}

SkeletonShimmer::Stops SkeletonShimmer::stops(double v, const QColor &base, const QColor &highlight)
{
    // Keeps the end stop, 1 - v, within the box.
    v = std::clamp(v, 0.0, 1.0);
    // Box fractions of the gradient's middle (the highlight) and its end: it starts at -v.
    const double middle = 0.5 - v;
    const double end = 1 - v;
    const QColor left = colorAt(0, v, base, highlight);
    // With v = 0.25 the positions are 0, 0.25, 0.75 and 1.
    if (middle >= 0)
        return {{{0, left}, {middle, highlight}, {end, base}, {1, base}}};
    // Past v = 0.5 the highlight has left the box, so the left stop is doubled to keep the count
    // at four. With v = 0.75 the positions are 0, 0, 0.25 and 1.
    return {{{0, left}, {0, left}, {end, base}, {1, base}}};
}

} // namespace halvo
