#pragma once

// The rules of the plain records' tables (plaintable.h), one key at a time.
// Readers: each looks a key up in a JSON object; a missing key and JSON null give no value, so a
// default is `.value_or(fallback)`. A value of the wrong kind throws a JsonReadError.

#include "domain/kitvalues.h"

namespace halvo::plain {

// The member's value; JSON null when absent or when `object` is not an object.
const Json &member(const Json &object, std::string_view key);
// Null object: JSON null reads as an empty object; any other non-object fails.
const Json &objectOrEmpty(const Json &json, const char *what);

std::optional<QString> text(const Json &object, std::string_view key);
std::optional<bool> boolean(const Json &object, std::string_view key);
// Lenient numbers: any JSON number, converted (whole numbers truncate toward zero).
std::optional<qint64> wholeNumber(const Json &object, std::string_view key);
std::optional<double> decimal(const Json &object, std::string_view key);
// Strict numbers: 5 only as a whole number, 5.0 or 5e0 only as a decimal.
std::optional<qint64> strictWholeNumber(const Json &object, std::string_view key);
std::optional<double> strictDecimal(const Json &object, std::string_view key);
// Strict date-time: a text that does not parse throws a format error.
std::optional<DateTime> dateTime(const Json &object, std::string_view key);
// Lenient date-time: anything that is not a parsable text gives no value.
std::optional<DateTime> lenientDateTime(const Json &object, std::string_view key);

// Writers: put writes JSON null for no value; putIfPresent leaves the key out. T is QString, bool,
// qint64, double or DateTime.
template <class T> void put(Json &object, std::string_view key, const std::optional<T> &value);
template <class T> void putIfPresent(Json &object, std::string_view key, const std::optional<T> &value);

} // namespace halvo::plain
