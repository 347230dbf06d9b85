#pragma once

#include <QString>

namespace halvo {

class DateTime;

// Conversions between the backend's date texts and the dates shown to users. Patterns are CLDR
// date patterns with English (United States) data; dates are calendar dates without a zone.
class DateHelper {
public:
    DateHelper() = delete;

    // "yyyy-MM-dd" as "d MMM yyyy" (5 Jan 2025).
    static QString toReadableDate(const QString &text);
    // "yyyy-MM-dd" as "EEEE, d MMM yyyy" (Sunday, 5 Jan 2025).
    static QString toFullReadableDate(const QString &text);
    // "yyyy-MM-dd" in the given pattern; empty text stays empty, unreadable text is returned
    // unchanged.
    static QString formatLocalDateToReadable(const QString &text, const QString &pattern);
    // "yyyy-MM-dd" of an ISO 8601 date or date-time (one with "Z" or an offset taken in UTC);
    // text already in that form, and unreadable text, is returned unchanged.
    static QString formatDateForApi(const QString &text);
    // "E, MMM d, yyyy" (Sun, Jan 5, 2025) as "yyyy-MM-dd"; throws std::invalid_argument for text
    // that cannot be read.
    static QString toBackendDateString(const QString &text);
    // A record's date-time in the given pattern, its fields as read (no zone conversion).
    static QString formatWallClock(const DateTime &value, const QString &pattern);
};

} // namespace halvo
