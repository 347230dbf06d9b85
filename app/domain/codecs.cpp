/*
 * Converts single JSON values to the field types of the records and back. A read that needs a
 * certain JSON type checks it first and reports a mismatch through throwType, which never returns,
 * so the code after the check can rely on the type. The key and index that callers pass along
 * serve only the error text.
 */
#include "domain/codecs.h"
#include "domain/kitinternal.h"
#include "domain/numbertext.h"

#include <cmath>
#include <limits>

namespace halvo::kit {

namespace {

QString whereText(const kit::Where &w)
{
    QString out = QLatin1Char('"') + QString::fromUtf8(w.key) + QLatin1Char('"');
    // A negative index means the value sits directly under its key; the third element of a list
    // under testIds reads as "testIds"[2].
    if (w.index >= 0)
        out += QStringLiteral("[%1]").arg(w.index);
    return out;
}

} // namespace

const Json &nullJson()
{
    // The static lives until the program ends, so callers may keep the returned reference.
    static const Json none;
    return none;
}

void throwType(const Where &where, const char *expected, const Json &got)
{
    throw JsonReadError(JsonReadError::Kind::Type,
        QStringLiteral("Key %1: expected %2, got %3")
            .arg(whereText(where), QString::fromUtf8(expected), QString::fromUtf8(typeWord(got))));
}

void throwMissing(const Where &where)
{
    throw JsonReadError(JsonReadError::Kind::Type,
        QStringLiteral("Key %1: a value is required but is missing or null").arg(whereText(where)));
}

QString Codec<QString>::read(const Json &v, const Where &w)
{
    if (!v.is_string())
        throwType(w, "a string", v);
    return QString::fromStdString(v.get_ref<const std::string &>());
}
Json Codec<QString>::write(const QString &v)
{
    return Json(v.toStdString());
}
std::size_t Codec<QString>::hash(const QString &v)
{
    return qHash(v);
}

qint64 Codec<qint64>::read(const Json &v, const Where &w)
{
    // This test must come first: is_number_integer is also true for unsigned numbers, and a value
    // above the qint64 maximum would then wrap to a negative one.
    if (v.is_number_unsigned()) {
        if (v.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            throwType(w, "a whole number in the 64-bit range", v);
        return qint64(v.get<quint64>());
    }
    if (v.is_number_integer())
        return v.get<qint64>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Converting a double outside the target range is undefined, so the limits are checked
        // before the cast. The upper bound is exclusive because the largest qint64 has no exact
        // double.
        if (!std::isfinite(d) || d < -two63 || d >= two63)
            throwType(w, "a whole number in the 64-bit range", v);
        // Fractions are cut toward zero: 3.9 reads as 3 and -3.9 as -3.
        return qint64(std::trunc(d));
    }
    throwType(w, "a number", v);
}
Json Codec<qint64>::write(qint64 v)
{
    return Json(v);
}
std::size_t Codec<qint64>::hash(qint64 v)
{
    return mix(quint64(v));
}
QString Codec<qint64>::text(qint64 v)
{
    return QString::number(v);
}

double Codec<double>::read(const Json &v, const Where &w)
{
    if (!v.is_number())
        throwType(w, "a number", v);
    return v.get<double>();
}
Json Codec<double>::write(double v)
{
    return Json(v);
}
std::size_t Codec<double>::hash(double v)
{
    // 0.0 and -0.0 compare equal, so both must give the same hash.
    return v == 0 ? 0 : std::hash<double>()(v);
}
QString Codec<double>::text(double v)
{
    return shortestNumberText(v);
}

bool Codec<bool>::read(const Json &v, const Where &w)
{
    if (!v.is_boolean())
        throwType(w, "a boolean", v);
    return v.get<bool>();
}
Json Codec<bool>::write(bool v)
{
    return Json(v);
}
QString Codec<bool>::text(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

DateTime Codec<DateTime>::read(const Json &v, const Where &w)
{
    if (!v.is_string())
        throwType(w, "a date-time string", v);
    const std::string &s = v.get_ref<const std::string &>();
    if (auto r = DateTime::parse(std::string_view(s)))
        return *r;
    // A string that is no date-time raises Format, while a value that is no string raises Type
    // above.
    throw JsonReadError(JsonReadError::Kind::Format,
        QStringLiteral("Key %1: invalid date-time format: \"%2\"")
            .arg(whereText(w), QString::fromStdString(s)));
}
Json Codec<DateTime>::write(const DateTime &v)
{
    return Json(v.toIso8601().toStdString());
}
std::size_t Codec<DateTime>::hash(const DateTime &v)
{
    // A UTC and a local time can hold the same microsecond count, so the flag is hashed too.
    return hashCombine(mix(quint64(v.microseconds())), v.isUtc());
}

JsonValue Codec<JsonValue>::read(const Json &v, const Where &)
{
    return JsonValue(v);
}
Json Codec<JsonValue>::write(const JsonValue &v)
{
    return v.json();
}

JsonObject Codec<JsonObject>::read(const Json &v, const Where &w)
{
    if (!v.is_object())
        throwType(w, "a JSON object", v);
    return JsonObject(v);
}
Json Codec<JsonObject>::write(const JsonObject &v)
{
    return v.json();
}

} // namespace halvo::kit
