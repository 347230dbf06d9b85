#pragma once

// The clock and zone that the order views read times with, and the fixed en_US patterns they
// write them in (CLDR patterns through ICU, e.g. "h:mm a", "dd MMM, h:mm a"). Tests fix both:
//
//   OrderClock clock{[] { return fixedNow; }, QTimeZone("Asia/Kolkata")};
//   clock.format(*entry->timestamp, QStringLiteral("h:mm a"));   // "9:05 AM"

#include "domain/datetime.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>

namespace halvo {

struct OrderClock {
    // The current time; the system's when empty.
    std::function<QDateTime()> now;
    QTimeZone zone = QTimeZone::systemTimeZone();

    QDateTime current() const { return now ? now() : QDateTime::currentDateTimeUtc(); }
    // The instant of a record's time (a time without a zone is read as the system's local time).
    static QDateTime instant(const DateTime &value) { return value.toQDateTime(); }
    // The instant on this clock's zone.
    QDateTime local(const DateTime &value) const { return instant(value).toTimeZone(zone); }
    QDateTime local(const QDateTime &value) const { return value.toTimeZone(zone); }
    // The instant written in the pattern on this clock's zone.
    QString format(const DateTime &value, const QString &pattern) const;
    QString format(const QDateTime &value, const QString &pattern) const;
};

} // namespace halvo
