#pragma once

// The clock and time zone the order views read times against, and the fixed en_US patterns they
// write them in (CLDR patterns through ICU, e.g. "h:mm a", "dd MMM, h:mm a"). Tests fix both:
//
//   OrderClock clock{[] { return fixedNow; }, QTimeZone("Asia/Kolkata")};
//   clock.format(*entry->timestamp, QStringLiteral("h:mm a"));   // "9:05 AM"
//   const DateTime local = clock.wallClock(*DateTime::parse(text));

#include "domain/datetime.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>

namespace halvo {

struct OrderClock {
    // None: the system clock.
    std::function<QDateTime()> now;
    // Invalid: the system's time zone.
    QTimeZone zone = QTimeZone::systemTimeZone();

    QDateTime current() const;
    QTimeZone timeZone() const;
    // The value on the zone's wall clock; a value read without a zone already is.
    DateTime wallClock(const DateTime &value) const;
    // Milliseconds since the epoch; a value without a zone is placed in the zone.
    qint64 epochMs(const DateTime &value) const;
    // Today's date in the zone.
    QDate today() const;

    // The instant of a record's time (a time without a zone is read as the system's local time).
    static QDateTime instant(const DateTime &value) { return value.toQDateTime(); }
    // The instant on this clock's zone.
    QDateTime local(const DateTime &value) const { return instant(value).toTimeZone(timeZone()); }
    QDateTime local(const QDateTime &value) const { return value.toTimeZone(timeZone()); }
    // The instant written in the pattern on this clock's zone.
    QString format(const DateTime &value, const QString &pattern) const;
    QString format(const QDateTime &value, const QString &pattern) const;
};

} // namespace halvo
