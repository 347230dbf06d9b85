/*
 * Holds a point in time as microseconds counted from 1970-01-01 plus a flag for UTC or local time,
 * and converts it to and from calendar parts, text and QDateTime. Parsing tries several lengths
 * for the year, reads the rest with a cursor and ends in microsFrom, which checks the ranges and
 * does the arithmetic. The getters go the other way, from the count to the calendar. A local time
 * stores its wall-clock reading as the count, so only toUtc and toLocal, which go through
 * QDateTime, apply the time zone.
 */
#include "domain/datetime.h"

#include "domain/jsonvalues.h"

#include <QDateTime>
#include <QTimeZone>

namespace halvo {

namespace {

// ---- civil calendar (days since 1970-01-01, proleptic Gregorian)

qint64 daysFromCivil(qint64 y, int m, int d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Division in C++ rounds toward zero; taking 399 off a negative year makes it round down, so
    // year -1 lands in era -1.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    // Gives the day within the March-based year: March 1 is 0 and April 1 is (153 + 2) / 5 = 31.
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, which
    // sum to 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    qint64 year;
    int month, day;
};

// The inverse of daysFromCivil. Day 0 gives yoe 369, doy 306 and mp 10, hence January 1; the final
// + (m <= 2) moves the year from 1969 to 1970.
Civil civilFromDays(qint64 z)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

bool isLeap(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(qint64 y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

constexpr qint64 usPerDay = 86400LL * 1000000LL;
// At this bound days * usPerDay is 8.64e18, below the qint64 limit of about 9.22e18, so microsFrom
// can't overflow.
constexpr qint64 maxDays = 100000000; // about 273,790 years either side of 1970

qint64 floorDiv(qint64 a, qint64 b)
{
    // Rounds down for negative counts too: one microsecond before 1970 is day -1, not day 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::optional<qint64> microsFrom(
    qint64 year, int month, int day, int hour, int minute, int second, int micro, int offsetMinutes)
{
    // The month has to be tested before daysInMonth, which uses it as an array index. Hour 24 and
    // second 60 are refused.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59
        || second > 59 || hour < 0 || minute < 0 || second < 0 || micro < 0 || micro > 999999)
        return std::nullopt;
    const qint64 days = daysFromCivil(year, month, day);
    if (days > maxDays || days < -maxDays)
        return std::nullopt;
    // The offset is subtracted to reach UTC: 10:00 at +05:30 becomes 04:30.
    return days * usPerDay + ((hour * 60LL + minute) * 60 + second) * 1000000LL + micro
        - offsetMinutes * 60LL * 1000000LL;
}

// ---- the strict grammar, by hand

struct Cursor {
    std::string_view s;
    std::size_t p = 0;
    bool at(char c) const { return p < s.size() && s[p] == c; }
    bool digitsAt(std::size_t n) const
    {
        if (p + n > s.size())
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (s[p + i] < '0' || s[p + i] > '9')
                return false;
        return true;
    }
    // Checks neither bounds nor characters; call digitsAt with the same count first.
    int take(std::size_t n)
    {
        int v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v = v * 10 + (s[p++] - '0');
        return v;
    }
    // An optional separator, then two digits; -1 when absent, -2 when malformed.
    int optionalPair(char sep)
    {
        if (at(sep)) {
            ++p;
            return digitsAt(2) ? take(2) : -2;
        }
        return digitsAt(2) ? take(2) : -1;
    }
};

// The caller guarantees that yearDigits digits follow start. Separators are optional, so
// 2024-01-15 and 20240115 both fit.
std::optional<DateTime> parseAfterYear(
    std::string_view text, std::size_t start, std::size_t yearDigits, bool negative)
{
    Cursor c{text, start};
    qint64 year = 0;
    for (std::size_t i = 0; i < yearDigits; ++i)
        year = year * 10 + (text[c.p++] - '0');
    if (negative)
        year = -year;
    if (c.at('-'))
        ++c.p;
    if (!c.digitsAt(2))
        return std::nullopt;
    const int month = c.take(2);
    if (c.at('-'))
        ++c.p;
    if (!c.digitsAt(2))
        return std::nullopt;
    const int day = c.take(2);
    int hour = 0, minute = 0, second = 0, micro = 0, offset = 0;
    bool utc = false;
    if (c.at('T') || c.at(' ')) {
        ++c.p;
        if (!c.digitsAt(2))
            return std::nullopt;
        hour = c.take(2);
        const int m = c.optionalPair(':');
        if (m == -2)
            return std::nullopt;
        if (m >= 0) {
            minute = m;
            const int s = c.optionalPair(':');
            if (s == -2)
                return std::nullopt;
            if (s >= 0) {
                second = s;
                if (c.at('.') || c.at(',')) {
                    ++c.p;
                    if (!c.digitsAt(1))
                        return std::nullopt;
                    int count = 0;
                    // Digits after the sixth are consumed but dropped, and shorter fractions are
                    // filled up: .5 gives 500000 and .1234567 gives 123456.
                    while (c.digitsAt(1)) {
                        const int digit = c.take(1);
                        if (count < 6)
                            micro = micro * 10 + digit;
                        ++count;
                    }
                    for (; count < 6; ++count)
                        micro *= 10;
                }
            }
        }
        // The zone is tried on a copy, so a space with no zone behind it stays unread and the
        // check for the end of the text rejects it.
        Cursor z = c;
        if (z.at(' '))
            ++z.p;
        if (z.at('Z') || z.at('z')) {
            ++z.p;
            utc = true;
            c = z;
        } else if (z.at('+') || z.at('-')) {
            const int sign = z.at('-') ? -1 : 1;
            ++z.p;
            if (!z.digitsAt(2))
                return std::nullopt;
            const int oh = z.take(2);
            const int om = z.optionalPair(':');
            if (om == -2 || oh > 23 || om > 59)
                return std::nullopt;
            // In minutes: +05:30 is 330 and -03 is -180. A time with an explicit offset comes out
            // as UTC, and the offset itself is not kept.
            offset = sign * (oh * 60 + (om < 0 ? 0 : om));
            utc = true;
            c = z;
        }
    }
    // Leftover characters make this reading fail, which lets parse try a shorter year.
    if (c.p != text.size())
        return std::nullopt;
    const auto us = microsFrom(year, month, day, hour, minute, second, micro, offset);
    if (!us)
        return std::nullopt;
    return DateTime::fromMicroseconds(*us, utc);
}

QString pad(qint64 v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

} // namespace

// ---- DateTime

std::optional<DateTime> DateTime::fromParts(
    int year, int month, int day, int hour, int minute, int second, int microsecond, bool utc)
{
    const auto us = microsFrom(year, month, day, hour, minute, second, microsecond, 0);
    return us ? std::optional<DateTime>(DateTime(*us, utc)) : std::nullopt;
}

DateTime DateTime::fromMicroseconds(qint64 microseconds, bool utc)
{
    return DateTime(microseconds, utc);
}

std::optional<DateTime> DateTime::parse(std::string_view text)
{
    std::size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    std::size_t run = 0;
    while (start + run < text.size() && text[start + run] >= '0' && text[start + run] <= '9')
        ++run;
    // The year takes four to six digits; the longest reading that parses wins.
    for (std::size_t digits = 6; digits >= 4; --digits) {
        // For 20240115, six digits leave only a month and five leave a single digit for the day,
        // so both fail; four give 2024-01-15.
        if (digits > run)
            continue;
        if (auto r = parseAfterYear(text, start, digits, negative))
            return r;
    }
    return std::nullopt;
}

std::optional<DateTime> DateTime::parse(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The view borrows the bytes of utf8, so the array must be a named variable that outlives the
    // call.
    return parse(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

DateTime DateTime::parseOrThrow(std::string_view text)
{
    if (auto r = parse(text))
        return *r;
    throw JsonReadError(JsonReadError::Kind::Format,
        QStringLiteral("Invalid date-time format: \"%1\"")
            .arg(QString::fromUtf8(text.data(), qsizetype(text.size()))));
}

DateTime DateTime::fromQDateTime(const QDateTime &value)
{
    // Times with a fixed offset or a named zone are converted to UTC first; only local time keeps
    // its own reading.
    const bool utc = value.timeSpec() != Qt::LocalTime;
    const QDateTime v = utc ? value.toUTC() : value;
    const QDate d = v.date();
    const QTime t = v.time();
    const auto us
        = microsFrom(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec() * 1000, 0);
    // An invalid or out-of-range QDateTime becomes 1970-01-01 00:00 instead of failing.
    return DateTime(us.value_or(0), utc);
}

QDateTime DateTime::toQDateTime() const
{
    const QDate date(year(), month(), day());
    const QTime time(hour(), minute(), second(), millisecond());
    return QDateTime(date, time, utc_ ? Qt::UTC : Qt::LocalTime);
}

DateTime DateTime::toUtc() const
{
    if (utc_)
        return *this;
    // QDateTime stops at milliseconds, so the last three digits are set aside and added back: for
    // .123456 the 456 would otherwise be lost.
    const qint64 extra = microsecond();
    DateTime r = fromQDateTime(toQDateTime().toUTC());
    r.us_ += extra;
    return r;
}

DateTime DateTime::toLocal() const
{
    if (!utc_)
        return *this;
    const qint64 extra = microsecond();
    DateTime r = fromQDateTime(toQDateTime().toLocalTime());
    r.us_ += extra;
    return r;
}

bool DateTime::operator<(const DateTime &other) const
{
    if (utc_ == other.utc_)
        return us_ < other.us_;
    // Counts of a UTC and a local time aren't comparable directly, so both go to UTC, which makes
    // the result depend on the system's time zone.
    return toUtc().us_ < other.toUtc().us_;
}

int DateTime::year() const
{
    return int(civilFromDays(floorDiv(us_, usPerDay)).year);
}
int DateTime::month() const
{
    return civilFromDays(floorDiv(us_, usPerDay)).month;
}
int DateTime::day() const
{
    return civilFromDays(floorDiv(us_, usPerDay)).day;
}
int DateTime::hour() const
{
    // Subtracting the floored day leaves a remainder that is never negative: a count of -1 gives
    // 23 here, the last hour of 1969-12-31.
    return int((us_ - floorDiv(us_, usPerDay) * usPerDay) / 3600000000LL);
}
int DateTime::minute() const
{
    return int((us_ - floorDiv(us_, usPerDay) * usPerDay) / 60000000LL % 60);
}
int DateTime::second() const
{
    return int((us_ - floorDiv(us_, usPerDay) * usPerDay) / 1000000LL % 60);
}
int DateTime::millisecond() const
{
    return int((us_ - floorDiv(us_, usPerDay) * usPerDay) / 1000 % 1000);
}
int DateTime::microsecond() const
{
    // Only the part below the millisecond, 0 to 999.
    return int((us_ - floorDiv(us_, usPerDay) * usPerDay) % 1000);
}

QString DateTime::toIso8601() const
{
    const Civil c = civilFromDays(floorDiv(us_, usPerDay));
    QString out;
    // Years outside 0 to 9999 get a sign and six digits, such as +012345, the longest year parse
    // accepts and the one it tries first.
    if (c.year >= 0 && c.year <= 9999)
        out = pad(c.year, 4);
    else
        out = (c.year < 0 ? QStringLiteral("-") : QStringLiteral("+"))
            + pad(c.year < 0 ? -c.year : c.year, 6);
    out += QLatin1Char('-') + pad(c.month, 2) + QLatin1Char('-') + pad(c.day, 2) + QLatin1Char('T')
        + pad(hour(), 2) + QLatin1Char(':') + pad(minute(), 2) + QLatin1Char(':') + pad(second(), 2)
        + QLatin1Char('.') + pad(millisecond(), 3);
    // The last three digits appear only when needed: .123 or .123456.
    if (microsecond() != 0)
        out += pad(microsecond(), 3);
    // Local times carry no suffix, and parse reads such text back as local.
    if (utc_)
        out += QLatin1Char('Z');
    return out;
}

QString DateTime::toString() const
{
    QString s = toIso8601();
    // toIso8601 puts a T in each result, so the index is always valid.
    s[s.indexOf(QLatin1Char('T'))] = QLatin1Char(' ');
    return s;
}

} // namespace halvo
