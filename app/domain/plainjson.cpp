#include "domain/plainjson.h"

#include "domain/recordimpl.h"

namespace halvo::plain {

namespace {

template <class T> std::optional<T> readAs(const Json &object, std::string_view key)
{
    const std::string k(key);
    return kit::Codec<std::optional<T>>::read(member(object, key), kit::Where{k.c_str()});
}

template <class T>
void putValue(Json &object, std::string_view key, const std::optional<T> &value, bool skipNull)
{
    if (!value && skipNull)
        return;
    object[std::string(key)] = kit::Codec<std::optional<T>>::write(value);
}

} // namespace

const Json &member(const Json &object, std::string_view key)
{
    if (!object.is_object())
        return kit::nullJson();
    const auto it = object.find(key);
    return it == object.end() ? kit::nullJson() : *it;
}

const Json &objectOrEmpty(const Json &json, const char *what)
{
    static const Json empty = Json::object();
    if (json.is_null())
        return empty;
    requireObject(json, what);
    return json;
}

std::optional<QString> text(const Json &o, std::string_view k)
{
    return readAs<QString>(o, k);
}
std::optional<bool> boolean(const Json &o, std::string_view k)
{
    return readAs<bool>(o, k);
}
std::optional<qint64> wholeNumber(const Json &o, std::string_view k)
{
    return readAs<qint64>(o, k);
}
std::optional<double> decimal(const Json &o, std::string_view k)
{
    return readAs<double>(o, k);
}
std::optional<DateTime> dateTime(const Json &o, std::string_view k)
{
    return readAs<DateTime>(o, k);
}

std::optional<qint64> strictWholeNumber(const Json &o, std::string_view k)
{
    const Json &v = member(o, k);
    const std::string key(k);
    if (!v.is_null() && !v.is_number_integer())
        kit::throwType(kit::Where{key.c_str()}, "an integer", v);
    return readAs<qint64>(o, k);
}

std::optional<double> strictDecimal(const Json &o, std::string_view k)
{
    const Json &v = member(o, k);
    const std::string key(k);
    if (!v.is_null() && !v.is_number_float())
        kit::throwType(kit::Where{key.c_str()}, "a decimal number", v);
    return readAs<double>(o, k);
}

std::optional<DateTime> lenientDateTime(const Json &o, std::string_view k)
{
    const Json &v = member(o, k);
    if (!v.is_string())
        return std::nullopt;
    return DateTime::parse(std::string_view(v.get_ref<const std::string &>()));
}

void put(Json &o, std::string_view k, const std::optional<QString> &v)
{
    putValue(o, k, v, false);
}
void put(Json &o, std::string_view k, const std::optional<bool> &v)
{
    putValue(o, k, v, false);
}
void put(Json &o, std::string_view k, const std::optional<qint64> &v)
{
    putValue(o, k, v, false);
}
void put(Json &o, std::string_view k, const std::optional<double> &v)
{
    putValue(o, k, v, false);
}
void put(Json &o, std::string_view k, const std::optional<DateTime> &v)
{
    putValue(o, k, v, false);
}
void putIfPresent(Json &o, std::string_view k, const std::optional<QString> &v)
{
    putValue(o, k, v, true);
}
void putIfPresent(Json &o, std::string_view k, const std::optional<bool> &v)
{
    putValue(o, k, v, true);
}
void putIfPresent(Json &o, std::string_view k, const std::optional<qint64> &v)
{
    putValue(o, k, v, true);
}
void putIfPresent(Json &o, std::string_view k, const std::optional<double> &v)
{
    putValue(o, k, v, true);
}
void putIfPresent(Json &o, std::string_view k, const std::optional<DateTime> &v)
{
    putValue(o, k, v, true);
}

} // namespace halvo::plain
