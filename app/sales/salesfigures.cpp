/*
 * Writes amounts and percentages as short text, rounding halves away from zero through one shared
 * helper.
 */
#include "sales/salesfigures.h"

#include "shell/common/figures/figureformat.h"

#include <cmath>

namespace halvo::sales {

namespace {

QString fixed(double value, int decimals)
{
    const double rounded = figures::roundHalfAwayFromZero(value, decimals);
    // -0.0 prints without its sign.
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

} // namespace

QString compact(double amount)
{
    if (!std::isfinite(amount))
        amount = 0;
    // The limits are tested before rounding, so 999.6 gets no K and prints as 1000; -2500 passes
    // neither and prints whole.
    if (amount >= 1'000'000)
        return fixed(amount / 1'000'000, 1) + u'M';
    if (amount >= 1'000)
        return fixed(amount / 1'000, 1) + u'K';
    return fixed(amount, 0);
}

QString money(double amount)
{
    return QStringLiteral("\u20B9") + compact(amount);
}

QString percentText(double value, int decimals)
{
    return fixed(std::isfinite(value) ? value : 0.0, decimals) + u'%';
}

} // namespace halvo::sales
