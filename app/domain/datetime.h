#pragma once

// The record kit's date-time: UTC or local wall-clock time to the microsecond, in the strict
// ISO 8601 grammar.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string_view>

class QDateTime;

namespace halvo {

// A date and time to the microsecond, either UTC or local wall-clock time. A local value keeps
// the wall-clock fields as read, so it is written back exactly as it came.
class DateTime {
public:
    DateTime() = default; // 1970-01-01 00:00 local
    // Validated construction; no value when a field is out of range.
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
        int second = 0, int microsecond = 0, bool utc = false);
    // The strict ISO 8601 grammar; no value when the text does not match it.
    static std::optional<DateTime> parse(std::string_view text);
    static std::optional<DateTime> parse(const QString &text);
    // As parse, but throws a format error naming the text.
    static DateTime parseOrThrow(std::string_view text);
    static DateTime fromQDateTime(const QDateTime &value);
    static DateTime fromMicroseconds(qint64 microseconds, bool utc);

    QDateTime toQDateTime() const;
    DateTime toUtc() const;
    DateTime toLocal() const;
    bool isUtc() const { return utc_; }
    // Microseconds since 1970-01-01 00:00 on this value's own clock (UTC or local wall clock).
    qint64 microseconds() const { return us_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const; // 0..999 beyond the millisecond

    // "2025-03-01T18:30:00.000Z": milliseconds always, microseconds when not zero, "Z" for UTC.
    QString toIso8601() const;
    // As toIso8601 with a blank between date and time.
    QString toString() const;

    bool operator==(const DateTime &other) const = default;
    // Orders by instant; local values are placed through the system's time zone when mixed.
    bool operator<(const DateTime &other) const;

private:
    DateTime(qint64 us, bool utc)
        : us_(us)
        , utc_(utc)
    {
    }
    qint64 us_ = 0;
    bool utc_ = false;
};

} // namespace halvo
