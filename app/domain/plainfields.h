#pragma once

// Required fields, nested records and lists for the plain records' hand-written readers and
// writers. Include only in a record's .cpp (it pulls in nlohmann).

#include "domain/plainjson.h"
#include "domain/recordimpl.h"

namespace halvo::plain {

// Required values: a missing key or JSON null fails, as does a value of the wrong kind.
QString requiredText(const Json &object, std::string_view key);
bool requiredBoolean(const Json &object, std::string_view key);
qint64 requiredStrictWholeNumber(const Json &object, std::string_view key);
double requiredStrictDecimal(const Json &object, std::string_view key);
double requiredDecimal(const Json &object, std::string_view key);
DateTime requiredDateTime(const Json &object, std::string_view key);
// A present value must be a text; a text that does not parse gives no value.
std::optional<DateTime> textDateTime(const Json &object, std::string_view key);
// A JSON object kept as given; no value for a missing key or null.
std::optional<JsonObject> object(const Json &object, std::string_view key);

[[noreturn]] void failType(std::string_view key, qsizetype index, const char *expected, const Json &got);
[[noreturn]] void failMissing(std::string_view key);

// A nested record read by `read` from a JSON object; no value for a missing key or null.
template <class Read>
auto nested(const Json &o, std::string_view key, Read read) -> std::optional<decltype(read(o))>
{
    const Json &v = member(o, key);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_object())
        failType(key, -1, "a JSON object", v);
    return read(v);
}

// A list of records; every element must be a JSON object, or also null when `nullElements`
// (each is then handed to `read` as it is). No value for a missing key or null.
template <class Read>
auto list(const Json &o, std::string_view key, Read read, bool nullElements = false)
    -> std::optional<List<decltype(read(o))>>
{
    using T = decltype(read(o));
    const Json &v = member(o, key);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_array())
        failType(key, -1, "a JSON array", v);
    std::vector<T> items;
    items.reserve(v.size());
    qsizetype i = 0;
    for (const Json &e : v) {
        if (!e.is_object() && !(nullElements && e.is_null()))
            failType(key, i, "a JSON object", e);
        items.push_back(read(e));
        ++i;
    }
    return List<T>(std::move(items));
}

// A list of texts; every element must be a text. No value for a missing key or null.
std::optional<List<QString>> textList(const Json &object, std::string_view key);

template <class T> Json writeList(const List<T> &items)
{
    Json out = Json::array();
    for (const T &item : items)
        out.push_back(item.toJson());
    return out;
}

template <class T> void putIfPresent(Json &object, std::string_view key, const std::optional<List<T>> &items)
{
    if (items)
        object[std::string(key)] = writeList(*items);
}

template <class T> void putRecordIfPresent(Json &object, std::string_view key, const std::optional<T> &record)
{
    if (record)
        object[std::string(key)] = record->toJson();
}

void putIfPresent(Json &object, std::string_view key, const std::optional<JsonObject> &value);

// Values that are always present.
void put(Json &object, std::string_view key, const QString &value);
void put(Json &object, std::string_view key, qint64 value);
void put(Json &object, std::string_view key, double value);
void put(Json &object, std::string_view key, bool value);
void put(Json &object, std::string_view key, const DateTime &value);

} // namespace halvo::plain
