/*
 * Builds the stricter layer over the optional readers of plainjson: each required reader calls its
 * optional counterpart and passes the result through required(), which fails when there is no
 * value. The other readers start from member() and check the JSON kind themselves. The writers for
 * values that are always present wrap them and hand them to the optional writers.
 */
#include "domain/plainfields.h"

namespace halvo::plain {

// Callers pass -1 as index when the value under the key is itself of the wrong kind, and the
// position from 0 when a list element is.
void failType(std::string_view key, qsizetype index, const char *expected, const Json &got)
{
    // Where takes a C string, and a string_view need not end in a zero byte.
    const std::string k(key);
    kit::throwType(kit::Where{k.c_str(), index}, expected, got);
}

void failMissing(std::string_view key)
{
    const std::string k(key);
    kit::throwMissing(kit::Where{k.c_str()});
}

namespace {

// A missing key and a null both arrive here as no value. failMissing does not return, so the
// dereference below is reached only with a value.
template <class T> T required(std::optional<T> value, std::string_view key)
{
    if (!value)
        failMissing(key);
    return std::move(*value);
}

} // namespace

QString requiredText(const Json &o, std::string_view k)
{
    return required(text(o, k), k);
}

bool requiredBoolean(const Json &o, std::string_view k)
{
    return required(boolean(o, k), k);
}

qint64 requiredStrictWholeNumber(const Json &o, std::string_view k)
{
    return required(strictWholeNumber(o, k), k);
}

double requiredStrictDecimal(const Json &o, std::string_view k)
{
    return required(strictDecimal(o, k), k);
}

double requiredDecimal(const Json &o, std::string_view k)
{
    return required(decimal(o, k), k);
}

DateTime requiredDateTime(const Json &o, std::string_view k)
{
    return required(dateTime(o, k), k);
}

// Stricter than lenientDateTime, which gives no value for a number such as 5 where this one fails.
std::optional<DateTime> textDateTime(const Json &o, std::string_view k)
{
    const Json &v = member(o, k);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_string())
        failType(k, -1, "a string", v);
    return DateTime::parse(std::string_view(v.get_ref<const std::string &>()));
}

std::optional<JsonObject> object(const Json &o, std::string_view k)
{
    const Json &v = member(o, k);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_object())
        failType(k, -1, "a JSON object", v);
    return JsonObject(v);
}

std::optional<List<QString>> textList(const Json &o, std::string_view k)
{
    const Json &v = member(o, k);
    if (v.is_null())
        return std::nullopt;
    if (!v.is_array())
        failType(k, -1, "a JSON array", v);
    std::vector<QString> items;
    qsizetype i = 0;
    for (const Json &e : v) {
        // A null element fails as well: for ["a", null] the error carries index 1.
        if (!e.is_string())
            failType(k, i, "a string", e);
        items.push_back(QString::fromStdString(e.get_ref<const std::string &>()));
        ++i;
    }
    return List<QString>(std::move(items));
}

void putIfPresent(Json &o, std::string_view k, const std::optional<JsonObject> &value)
{
    if (value)
        o[std::string(k)] = value->json();
}

// The explicit optional picks the template overload; passing `v` as it is would select this
// function again and recurse.
void put(Json &o, std::string_view k, const QString &v)
{
    put(o, k, std::optional<QString>(v));
}
void put(Json &o, std::string_view k, qint64 v)
{
    put(o, k, std::optional<qint64>(v));
}
void put(Json &o, std::string_view k, double v)
{
    put(o, k, std::optional<double>(v));
}
void put(Json &o, std::string_view k, bool v)
{
    put(o, k, std::optional<bool>(v));
}
void put(Json &o, std::string_view k, const DateTime &v)
{
    put(o, k, std::optional<DateTime>(v));
}

} // namespace halvo::plain
