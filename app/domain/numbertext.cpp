#include "domain/numbertext.h"

#include <QLocale>

#include <cmath>

namespace halvo {

QString shortestNumberText(double value, WholeNumber whole)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // 'f' with the shortest precision: the digits that read back as the value, in fixed notation.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (whole == WholeNumber::WithPoint && !text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> readDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // QString reads in the C locale and, unlike QLocale::c(), refuses group separators.
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace halvo
