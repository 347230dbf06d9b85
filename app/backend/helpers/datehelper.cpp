#include "backend/helpers/datehelper.h"

#include "domain/datetime.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace halvo {

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// A formatter for one pattern, en_US, on UTC so that calendar dates pass through unchanged.
// Lenient: out-of-range fields roll over (a 13th month is January of the next year).
std::unique_ptr<icu::SimpleDateFormat> formatter(const QString &pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale("en_US"), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    format->setTimeZone(*icu::TimeZone::getGMT());
    format->setLenient(true);
    return format;
}

// The form a date pattern's text must have: digits where the pattern has numbers ("yyyy" four,
// "MM" and "dd" two, "M" and "d" one or two), letters for names ("MMM", "E"), and its literals
// exactly. Patterns with other fields have no form.
std::optional<QRegularExpression> shapeOf(const QString &pattern)
{
    QString shape = QStringLiteral("\\A");
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            const QString quoted = pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            shape += QRegularExpression::escape(quoted.isEmpty() ? QStringLiteral("'") : quoted);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n) == c)
            ++n;
        if (c == u'y')
            shape += n == 1 ? QStringLiteral("[0-9]+")
                            : QStringLiteral("[0-9]{%1}").arg(std::max<qsizetype>(n, 2));
        else if ((c == u'M' || c == u'd') && n <= 2)
            shape += n == 1 ? QStringLiteral("[0-9]{1,2}") : QStringLiteral("[0-9]{2}");
        else if (c == u'M' || c == u'E')
            shape += QStringLiteral("\\p{L}+");
        else if (c.isLetter())
            return std::nullopt;
        else
            shape += QRegularExpression::escape(pattern.mid(i, n));
        i += n;
    }
    return QRegularExpression(shape);
}

// The date at the start of the text, read in the pattern's form; what follows the last field is
// ignored. A text not in that form (other separators, other digit counts) gives none.
std::optional<UDate> parse(const QString &text, const QString &pattern)
{
    const std::optional<QRegularExpression> shape = shapeOf(pattern);
    const auto format = formatter(pattern);
    if (!shape || !format) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = shape->match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    icu::ParsePosition position(0);
    const UDate date = format->parse(toIcu(text), position);
    // ICU must have read exactly the form: not less, and no further digits or letters.
    if (position.getErrorIndex() >= 0 || position.getIndex() != match.capturedLength()) {
        return std::nullopt;
    }
    return date;
}

std::optional<QString> format(UDate date, const QString &pattern)
{
    const auto format = formatter(pattern);
    if (!format) {
        return std::nullopt;
    }
    icu::UnicodeString out;
    format->format(date, out);
    return fromIcu(out);
}

QString apiDate(const QDate &date)
{
    const int year = date.year();
    const QString yearText = QString::number(std::abs(year)).rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("%1%2-%3-%4")
        .arg(year < 0 ? QStringLiteral("-") : QString(), yearText)
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// An ISO 8601 date or date-time: extended or basic form, "T" or a space before the time,
// optional seconds and fraction, optional "Z" or offset.
std::optional<QString> isoToApiDate(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(\A([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2}))"
                       R"((?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,][0-9]+)?)?)?)"
                       R"(( ?[Zz]| ?([+-])([0-9]{2})(?::?([0-9]{2}))?)?)?\z)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    if (m.captured(7).isEmpty()) {
        return apiDate(date);
    }
    int offsetSeconds = 0;
    if (!m.captured(8).isEmpty()) {
        const int hours = m.captured(9).toInt();
        const int minutes = m.captured(10).toInt();
        if (hours > 23 || minutes > 59) {
            return std::nullopt;
        }
        offsetSeconds = (hours * 3600 + minutes * 60) * (m.captured(8) == QLatin1String("-") ? -1 : 1);
    }
    const QDateTime local(date, time, Qt::OffsetFromUTC, offsetSeconds);
    return apiDate(local.toUTC().date());
}

} // namespace

QString DateHelper::toReadableDate(const QString &text)
{
    return formatLocalDateToReadable(text, QStringLiteral("d MMM yyyy"));
}

QString DateHelper::toFullReadableDate(const QString &text)
{
    return formatLocalDateToReadable(text, QStringLiteral("EEEE, d MMM yyyy"));
}

QString DateHelper::formatLocalDateToReadable(const QString &text, const QString &pattern)
{
    if (text.isEmpty()) {
        return text;
    }
    const auto date = parse(text, QStringLiteral("yyyy-MM-dd"));
    if (!date) {
        return text;
    }
    return format(*date, pattern).value_or(text);
}

QString DateHelper::formatDateForApi(const QString &text)
{
    static const QRegularExpression apiForm(QStringLiteral(R"(\A[0-9]{4}-[0-9]{2}-[0-9]{2}\z)"));
    if (apiForm.match(text).hasMatch()) {
        return text;
    }
    return isoToApiDate(text).value_or(text);
}

QString DateHelper::toBackendDateString(const QString &text)
{
    const auto date = parse(text, QStringLiteral("E, MMM d, yyyy"));
    if (!date) {
        throw std::invalid_argument(
            "Trying to read \"" + text.toStdString() + "\" as a date in the form E, MMM d, yyyy");
    }
    return format(*date, QStringLiteral("yyyy-MM-dd")).value_or(QString());
}

QString DateHelper::formatWallClock(const DateTime &value, const QString &pattern)
{
    // The value's own clock read as UTC, formatted on UTC: the fields come out as they were read.
    const UDate date = std::floor(double(value.microseconds()) / 1000.0);
    return format(date, pattern).value_or(QString());
}

} // namespace halvo
