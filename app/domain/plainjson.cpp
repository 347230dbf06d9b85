/*
 * Reads single values by key from a JSON object and writes them back. The readers go through
 * member(), which reduces a missing key to null, so they have one case to test for absence. The
 * typed readers differ in the type and Rule they pass on to readAs.
 */
#include "domain/plainjson.h"

#include "domain/plainvalues.h"

namespace halvo::plain {

namespace {

template <class T> std::optional<T> readAs(const Json &object, std::string_view key, Rule rule)
{
    const Json &v = member(object, key);
    if (v.is_null())
        return std::nullopt;
    // Named so that the text behind the pointer in Where lives through the call.
    const std::string k(key);
    return readValue<T>(v, kit::Where{k.c_str()}, rule);
}

} // namespace

// The result refers into `object` when the key is found, so it must not be used after that object
// is changed or destroyed. A list or other non-object counts as having no keys.
const Json &member(const Json &object, std::string_view key)
{
    if (!object.is_object())
        return kit::nullJson();
    const auto it = object.find(key);
    return it == object.end() ? kit::nullJson() : *it;
}

const Json &objectOrEmpty(const Json &json, const char *what)
{
    // Static because a reference to it is returned.
    static const Json empty = Json::object();
    if (json.is_null())
        return empty;
    requireObject(json, what);
    return json;
}

std::optional<QString> text(const Json &o, std::string_view k)
{
    return readAs<QString>(o, k, Rule::byType);
}
std::optional<bool> boolean(const Json &o, std::string_view k)
{
    return readAs<bool>(o, k, Rule::byType);
}
std::optional<qint64> wholeNumber(const Json &o, std::string_view k)
{
    return readAs<qint64>(o, k, Rule::lenient);
}
std::optional<double> decimal(const Json &o, std::string_view k)
{
    return readAs<double>(o, k, Rule::lenient);
}
std::optional<qint64> strictWholeNumber(const Json &o, std::string_view k)
{
    return readAs<qint64>(o, k, Rule::strict);
}
std::optional<double> strictDecimal(const Json &o, std::string_view k)
{
    return readAs<double>(o, k, Rule::strict);
}
std::optional<DateTime> dateTime(const Json &o, std::string_view k)
{
    return readAs<DateTime>(o, k, Rule::strict);
}

// Gives no value for a number or null, where dateTime applies the strict rule.
std::optional<DateTime> lenientDateTime(const Json &o, std::string_view k)
{
    const Json &v = member(o, k);
    if (!v.is_string())
        return std::nullopt;
    return DateTime::parse(std::string_view(v.get_ref<const std::string &>()));
}

// No value is written as an explicit null, so the key is there either way. putIfPresent instead
// leaves the object untouched, including an entry already under that key.
template <class T> void put(Json &object, std::string_view key, const std::optional<T> &value)
{
    object[std::string(key)] = value ? kit::Codec<T>::write(*value) : Json();
}

template <class T> void putIfPresent(Json &object, std::string_view key, const std::optional<T> &value)
{
    if (value)
        put(object, key, value);
}

// The two template bodies live in this file, so a type that other files write must be listed
// below, or linking fails.
#define HALVO_PLAIN_WRITERS(T)                                                                               \
    template void put(Json &, std::string_view, const std::optional<T> &);                                   \
    template void putIfPresent(Json &, std::string_view, const std::optional<T> &);
HALVO_PLAIN_WRITERS(QString)
HALVO_PLAIN_WRITERS(bool)
HALVO_PLAIN_WRITERS(qint64)
HALVO_PLAIN_WRITERS(double)
HALVO_PLAIN_WRITERS(DateTime)
#undef HALVO_PLAIN_WRITERS

} // namespace halvo::plain
