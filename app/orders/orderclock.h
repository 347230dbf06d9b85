#pragma once

// The clock and time zone the order views read dates against; tests fix both.
//
//   OrderClock clock{[] { return fixedNow; }, QTimeZone("Asia/Kolkata")};
//   const DateTime local = clock.wallClock(*DateTime::parse(text));

#include "domain/datetime.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace halvo {

struct OrderClock {
    // None: the system clock.
    std::function<QDateTime()> now;
    // None: the system's time zone.
    std::optional<QTimeZone> zone;

    QDateTime current() const;
    QTimeZone timeZone() const;
    // The value on the zone's wall clock; a value read without a zone already is.
    DateTime wallClock(const DateTime &value) const;
    // Milliseconds since the epoch; a value without a zone is placed in the zone.
    qint64 epochMs(const DateTime &value) const;
    // Today's date in the zone.
    QDate today() const;
};

} // namespace halvo
