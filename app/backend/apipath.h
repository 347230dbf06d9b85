#pragma once

#include <QString>

namespace halvo::apipath {

// A value put into a path as one segment: percent-encoded, so "/", "?", "#" and the like
// cannot change the path. A segment that is "." or ".." stays as it is, and ApiService refuses
// a path holding one without sending a request. Ordinary identifiers come out unchanged.
QString segment(const QString &value);

// A value put into a query string, percent-encoded.
QString queryValue(const QString &value);

// True when a segment of the path part (before "?"), decoded, is "." or "..".
bool hasDotSegment(const QString &path);

} // namespace halvo::apipath
