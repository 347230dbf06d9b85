/*
 * Writes amounts and percentages as text, with fixed() doing the rounding for all of them. The
 * methods differ only in decimals, sign placement and the symbol they add.
 */
#include "orders/ordermoney.h"

#include <cmath>

namespace halvo {

namespace {

const QString kRupee = QStringLiteral("\u20b9");

QString fixed(double value, int decimals)
{
    // Never "-0.00" for an amount that rounds to zero.
    const double scale = std::pow(10.0, decimals);
    // With two decimals, -0.004 scales to -0.4 and rounds to zero, so the value is replaced by a
    // plain 0.
    if (std::round(value * scale) == 0)
        value = 0;
    return QString::number(value, 'f', decimals);
}

} // namespace

QString OrderMoney::amount(double value)
{
    return kRupee + fixed(value, 2);
}

QString OrderMoney::amountOrDash(const std::optional<double> &value)
{
    return value ? amount(*value) : QStringLiteral("-");
}

QString OrderMoney::signedAmount(double value)
{
    // The magnitude is tested after rounding: -0.004 reads "0.00" and falls through to amount(0),
    // giving no minus sign.
    if (value < 0 && fixed(-value, 2) != QLatin1String("0.00"))
        return QLatin1Char('-') + kRupee + fixed(-value, 2);
    return amount(value < 0 ? 0 : value);
}

QString OrderMoney::wholeAmount(double value)
{
    return kRupee + fixed(value, 0);
}

QString OrderMoney::percent(double value)
{
    return fixed(value, 2) + QLatin1Char('%');
}

} // namespace halvo
