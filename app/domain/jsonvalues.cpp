/*
 * Compares, hashes and prints JSON trees by recursion, and wraps them in shared read-only values.
 * Equality and hash must change together: numbers that are equal across signed, unsigned and
 * floating storage have to hash alike, so numberEquals and numberHash split the ranges at the same
 * points, and both object branches ignore key order. A JsonValue without a tree reads as JSON
 * null, while both JsonObject constructors store an object.
 */
#include "domain/codecs.h"
#include "domain/kitinternal.h"
#include "domain/numbertext.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace halvo {

// utf8_ is built from message_, not from the moved-out parameter, so message_ must stay declared
// before utf8_. what() points into utf8_, which keeps the text alive as long as the error.
JsonReadError::JsonReadError(Kind kind, QString message)
    : kind_(kind)
    , message_(std::move(message))
    , utf8_(message_.toStdString())
{
}

namespace kit {

const char *typeWord(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// Each step can be undone, so with a 64-bit size_t distinct inputs give distinct outputs; 0 stays
// 0.
std::size_t mix(std::size_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

} // namespace kit

namespace {

using kit::mix;
using kit::two63;
using kit::typeWord;

// An integral double inside the 64-bit range, as an integer.
std::optional<qint64> integralDouble(double d)
{
    // The upper bound is exclusive because 2^63 does not fit in qint64 while -2^63 does; casting a
    // double outside the range would be undefined. 3.0 gives 3, 2.5 gives no value.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -two63 || d >= two63)
        return std::nullopt;
    return qint64(d);
}

// Compares exact values instead of converting integers to double: 9007199254740993 differs from
// 9007199254740992.0, although it would round to it.
bool numberEquals(const Json &a, const Json &b)
{
    if (a.is_number_float() && b.is_number_float())
        return a.get<double>() == b.get<double>();
    // is_number_integer() also holds for unsigned storage, hence the split by signedness inside.
    if (a.is_number_integer() && b.is_number_integer()) {
        const bool ua = a.is_number_unsigned(), ub = b.is_number_unsigned();
        if (ua && ub)
            return a.get<quint64>() == b.get<quint64>();
        if (!ua && !ub)
            return a.get<qint64>() == b.get<qint64>();
        const Json &s = ua ? b : a, &u = ua ? a : b;
        // The sign test must come before the cast: -1 would wrap to 2^64-1 and match that unsigned
        // number.
        return s.get<qint64>() >= 0 && quint64(s.get<qint64>()) == u.get<quint64>();
    }
    const Json &f = a.is_number_float() ? a : b, &i = a.is_number_float() ? b : a;
    const double d = f.get<double>();
    // Integers above the signed maximum are outside integralDouble's range, so they are compared
    // as quint64; the bound below 2^64 keeps the cast defined.
    if (i.is_number_unsigned() && i.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        return d >= two63 && d < 2 * two63 && std::trunc(d) == d && quint64(d) == i.get<quint64>();
    const auto n = integralDouble(d);
    return n && *n == i.get<qint64>();
}

std::size_t numberHash(const Json &v)
{
    // Unsigned storage is tested first because is_number_integer() would accept it too.
    if (v.is_number_unsigned()) {
        const quint64 u = v.get<quint64>();
        // The XOR separates large unsigned values from negative ones with the same bits, such as
        // 2^64-1 and -1. The floating branch below applies it to the same range, so equal numbers
        // still hash alike.
        return u > quint64(std::numeric_limits<qint64>::max()) ? mix(u ^ 0x55) : mix(u);
    }
    if (v.is_number_integer())
        return mix(quint64(v.get<qint64>()));
    const double d = v.get<double>();
    if (const auto n = integralDouble(d))
        return mix(quint64(*n));
    if (std::isfinite(d) && std::trunc(d) == d && d >= two63 && d < 2 * two63)
        return mix(quint64(d) ^ 0x55);
    return std::hash<double>()(d);
}

} // namespace

// ---- JSON values

bool jsonEquals(const Json &a, const Json &b)
{
    // Numbers are handled before the type check, which would otherwise tell 1 from 1.0.
    if (a.is_number() && b.is_number())
        return numberEquals(a, b);
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size())
            return false;
        // With equal sizes and unique keys, finding each key of a in b is enough. Comparing with
        // == instead would make key order matter in an ordered_json.
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !jsonEquals(*it, *other))
                return false;
        }
        return true;
    }
    case Json::value_t::array: {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!jsonEquals(a[i], b[i]))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

std::size_t hashCombine(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

std::size_t jsonHash(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        return 0x1f;
    case Json::value_t::boolean:
        return v.get<bool>() ? 1231 : 1237;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return numberHash(v);
    case Json::value_t::string:
        return std::hash<std::string>()(v.get_ref<const std::string &>());
    case Json::value_t::array: {
        std::size_t h = 0x2b;
        for (const Json &e : v)
            h = hashCombine(h, jsonHash(e));
        return h;
    }
    case Json::value_t::object: {
        std::size_t h = 0x3d;
        // Addition gives the same sum in any order, so key order does not change the hash. Arrays
        // chain hashCombine instead, where order counts.
        for (auto it = v.begin(); it != v.end(); ++it)
            h += mix(hashCombine(std::hash<std::string>()(it.key()), jsonHash(*it)));
        return h;
    }
    default:
        return 0x47;
    }
}

// Strings and keys come out without quotes or escapes at every depth, so {"a": ["x", 1]} gives {a:
// [x, 1]}, which cannot be parsed back as JSON.
QString jsonText(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::boolean:
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(v.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(v.get<quint64>());
    case Json::value_t::number_float:
        return shortestNumberText(v.get<double>());
    case Json::value_t::string:
        return QString::fromStdString(v.get_ref<const std::string &>());
    case Json::value_t::array: {
        QStringList parts;
        for (const Json &e : v)
            parts << jsonText(e);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
        QStringList parts;
        for (auto it = v.begin(); it != v.end(); ++it)
            parts << QString::fromStdString(it.key()) + QStringLiteral(": ") + jsonText(*it);
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
        return QString::fromStdString(v.dump());
    }
}

JsonValue::JsonValue() = default;
JsonValue::JsonValue(Json value)
    : d_(std::make_shared<const Json>(std::move(value)))
{
}
const Json &JsonValue::json() const
{
    // d_ is empty in a default-constructed or moved-from value.
    return d_ ? *d_ : kit::nullJson();
}
bool JsonValue::operator==(const JsonValue &other) const
{
    // Copies share one tree, so the pointer test settles them without a deep walk.
    return d_ == other.d_ || jsonEquals(json(), other.json());
}
std::size_t JsonValue::hash() const
{
    return jsonHash(json());
}
QString JsonValue::toString() const
{
    return jsonText(json());
}

JsonObject::JsonObject()
    : JsonValue(Json::object())
{
}
JsonObject::JsonObject(Json object)
{
    // The check has to precede the move, which empties the parameter; d_ is set only once the
    // check has passed.
    requireObject(object, "JsonObject");
    d_ = std::make_shared<const Json>(std::move(object));
}
bool JsonObject::contains(std::string_view key) const
{
    return json().contains(key);
}
const Json &JsonObject::value(std::string_view key) const
{
    const auto it = json().find(key);
    // An absent key and a key holding null look the same here; contains() tells them apart. The
    // reference to a found member points into the shared tree and lives only as long as that tree.
    return it == json().end() ? kit::nullJson() : *it;
}
qsizetype JsonObject::size() const
{
    return qsizetype(json().size());
}

void requireObject(const Json &json, const char *what)
{
    if (!json.is_object())
        throw JsonReadError(JsonReadError::Kind::Type,
            QStringLiteral("Expected a JSON object for %1, got %2")
                .arg(QString::fromUtf8(what), QString::fromUtf8(typeWord(json))));
}

bool isJsonNull(const Json &value)
{
    return value.is_null();
}

} // namespace halvo
