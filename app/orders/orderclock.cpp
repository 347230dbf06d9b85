/*
 * Reads times against one clock and one zone, both replaceable through the struct's fields.
 * current() and timeZone() supply the system's values when a field is unset, and the other methods
 * go through them instead of reading the fields. Both format() overloads end in the QDateTime one,
 * which shifts the instant to the zone before writing it.
 */
#include "orders/orderclock.h"

#include "backend/helpers/datehelper.h"

namespace halvo {

QDateTime OrderClock::current() const
{
    return now ? now() : QDateTime::currentDateTimeUtc();
}

QTimeZone OrderClock::timeZone() const
{
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

DateTime OrderClock::wallClock(const DateTime &value) const
{
    if (!value.isUtc())
        return value;
    const qint64 us = value.microseconds();
    // Rounds down for times before 1970 too, where plain division would round toward zero. For us
    // = -1 this gives ms = -1, and the microseconds added back below are -1 + 1000 = 999, so they
    // stay within 0 to 999.
    const qint64 ms = us >= 0 ? us / 1000 : -((-us + 999) / 1000);
    const QDateTime there = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toTimeZone(timeZone());
    const QDate d = there.date();
    const QTime t = there.time();
    return DateTime::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
        t.msec() * 1000 + int(us - ms * 1000), false)
        .value_or(value);
}

qint64 OrderClock::epochMs(const DateTime &value) const
{
    if (value.isUtc())
        return value.microseconds() / 1000;
    const QDate date(value.year(), value.month(), value.day());
    const QTime time(value.hour(), value.minute(), value.second(), value.millisecond());
    return QDateTime(date, time, timeZone()).toMSecsSinceEpoch();
}

QDate OrderClock::today() const
{
    // The zone decides the date: 20:00 UTC is already 01:30 of the next day in Asia/Kolkata.
    return current().toTimeZone(timeZone()).date();
}

QString OrderClock::format(const DateTime &value, const QString &pattern) const
{
    return format(instant(value), pattern);
}

QString OrderClock::format(const QDateTime &value, const QString &pattern) const
{
    // The wall clock of the zone, written field by field.
    const QDateTime there = local(value);
    const QDate d = there.date();
    const QTime t = there.time();
    const std::optional<DateTime> wall
        = DateTime::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    return wall ? DateHelper::formatWallClock(*wall, pattern) : QString();
}

} // namespace halvo
