/*
 * Writes an instant as text in this clock's zone by rebuilding its local date and time fields as a
 * plain DateTime; if none can be built, the text is empty.
 */
#include "orders/ordertimes.h"

#include "backend/helpers/datehelper.h"

namespace halvo {

QString OrderClock::format(const DateTime &value, const QString &pattern) const
{
    return format(instant(value), pattern);
}

QString OrderClock::format(const QDateTime &value, const QString &pattern) const
{
    // The wall clock of the zone, written field by field.
    const QDateTime there = local(value);
    // In Asia/Kolkata, 03:35 UTC is read here as 9:05; milliseconds are dropped.
    const QDate d = there.date();
    const QTime t = there.time();
    const std::optional<DateTime> wall
        = DateTime::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    return wall ? DateHelper::formatWallClock(*wall, pattern) : QString();
}

} // namespace halvo
