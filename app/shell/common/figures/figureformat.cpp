/*
 * Rounds figures first and prints them afterwards, so the printing step has no ties left to
 * decide.
 */
#include "shell/common/figures/figureformat.h"

#include <cmath>

namespace halvo::figures {

double roundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Too large to carry decimals: already whole at this scale.
    if (!std::isfinite(scaled) || std::abs(scaled) >= 0x1p52)
        return value;
    // For 12.25 at one decimal, 122.5 rounds to 123 and gives 12.3.
    return std::round(scaled) / scale;
}

QString groupThousands(const QString &digits)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    // The length of the short first group: 7 digits give 1, so commas fall before indexes 1 and 4.
    // With 6 digits it is 0, and the i > 0 test prevents a leading comma.
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            grouped += u',';
        grouped += digits.at(i);
    }
    return grouped;
}

QString formatMoney(double amount)
{
    const double whole = std::isfinite(amount) ? roundHalfAwayFromZero(amount) : 0.0;
    // -0.4 rounds to -0, which is shown without a sign.
    const bool negative = whole < 0;
    // The sign is taken off here because groupThousands() would count it as a digit.
    const QString digits = QString::number(std::abs(whole), 'f', 0);
    return (negative ? QStringLiteral("-\u20B9") : QStringLiteral("\u20B9")) + groupThousands(digits);
}

QString trendPercent(double trend)
{
    const double value = std::isfinite(trend) ? roundHalfAwayFromZero(std::abs(trend), 1) : 0.0;
    return QString::number(value, 'f', 1) + u'%';
}

} // namespace halvo::figures
