/*
 * Gives each supported field type a Codec specialization with the same five static functions, so
 * containers can handle their elements without knowing the type. Optionals, lists and maps call
 * the codec of what they hold, and a record's codec hands over to the record itself, so nested
 * data is walked by recursion. A Where travels down the reads to name the failing place. Equality
 * and hash of a type must agree: values that compare equal have to hash alike. A type with no
 * specialization fails to compile.
 */
#pragma once

// How each C++ type of a field is read from JSON, written, compared, hashed and printed: the codecs
// of the record kit. Include only in a .cpp (it pulls in nlohmann/json.hpp).

#include "domain/recordkit.h"

#include <QHashFunctions>

#include <nlohmann/json.hpp>

namespace halvo::kit {

// Where a value sat, for error texts: a key, and an index inside a list.
struct Where {
    // Borrowed, not copied: the text must outlive the read that uses this Where.
    const char *key;
    qsizetype index = -1;
};

// The noreturn mark lets a read end in this call without a return statement, as the qint64 read
// does.
[[noreturn]] void throwType(const Where &where, const char *expected, const Json &got);
[[noreturn]] void throwMissing(const Where &where);
const Json &nullJson();

// How one C++ type is read, written, compared, hashed and printed.
template <class T, class = void> struct Codec;

template <> struct Codec<QString> {
    static QString read(const Json &v, const Where &w);
    static Json write(const QString &v);
    static bool equals(const QString &a, const QString &b) { return a == b; }
    static std::size_t hash(const QString &v);
    static QString text(const QString &v) { return v; }
};
template <> struct Codec<qint64> {
    static qint64 read(const Json &v, const Where &w);
    static Json write(qint64 v);
    static bool equals(qint64 a, qint64 b) { return a == b; }
    static std::size_t hash(qint64 v);
    static QString text(qint64 v);
};
template <> struct Codec<double> {
    static double read(const Json &v, const Where &w);
    static Json write(double v);
    static bool equals(double a, double b) { return a == b; }
    static std::size_t hash(double v);
    static QString text(double v);
};
template <> struct Codec<bool> {
    static bool read(const Json &v, const Where &w);
    static Json write(bool v);
    static bool equals(bool a, bool b) { return a == b; }
    static std::size_t hash(bool v) { return v ? 1231 : 1237; }
    static QString text(bool v);
};
template <> struct Codec<DateTime> {
    static DateTime read(const Json &v, const Where &w);
    static Json write(const DateTime &v);
    static bool equals(const DateTime &a, const DateTime &b) { return a == b; }
    static std::size_t hash(const DateTime &v);
    static QString text(const DateTime &v) { return v.toString(); }
};
// List elements kept as given (any JSON value, null included).
template <> struct Codec<JsonValue> {
    static JsonValue read(const Json &v, const Where &w);
    static Json write(const JsonValue &v);
    static bool equals(const JsonValue &a, const JsonValue &b) { return a == b; }
    static std::size_t hash(const JsonValue &v) { return v.hash(); }
    static QString text(const JsonValue &v) { return v.toString(); }
};
template <> struct Codec<JsonObject> {
    static JsonObject read(const Json &v, const Where &w);
    static Json write(const JsonObject &v);
    static bool equals(const JsonObject &a, const JsonObject &b) { return a == b; }
    static std::size_t hash(const JsonObject &v) { return v.hash(); }
    static QString text(const JsonObject &v) { return v.toString(); }
};

// Null and other JSON types go to decodeEnum unchecked, which decides what they become. Writing
// uses the enumerator's integer as an index, so the table entries must line up with the enumerator
// values.
template <EnumType E> struct Codec<E> {
    static E read(const Json &v, const Where &) { return decodeEnum<E>(v); }
    static Json write(E v) { return Json(enumTable(v).at(int(v)).wireUtf8); }
    static bool equals(E a, E b) { return a == b; }
    static std::size_t hash(E v) { return std::size_t(v) * 31 + 7; }
    static QString text(E v) { return halvo::enumText(v); }
};

template <RecordType R> struct Codec<R> {
    static R read(const Json &v, const Where &w)
    {
        // Checked here because fromJson gets no position; this way the error can name the key that
        // holds the record.
        if (!v.is_object())
            throwType(w, "a JSON object", v);
        return R::fromJson(v);
    }
    static Json write(const R &v) { return v.toJson(); }
    static bool equals(const R &a, const R &b) { return a == b; }
    static std::size_t hash(const R &v) { return v.hashCode(); }
    static QString text(const R &v) { return v.toString(); }
};

template <class T> struct Codec<std::optional<T>> {
    static std::optional<T> read(const Json &v, const Where &w)
    {
        // Null is caught before the inner codec sees it, so an optional string accepts null where
        // a plain string would throw. An empty optional writes null again.
        if (v.is_null())
            return std::nullopt;
        return Codec<T>::read(v, w);
    }
    static Json write(const std::optional<T> &v) { return v ? Codec<T>::write(*v) : Json(); }
    static bool equals(const std::optional<T> &a, const std::optional<T> &b)
    {
        // Once both sides agree on has_value, an empty a means both are empty and therefore equal;
        // the values are read only when both exist.
        return a.has_value() == b.has_value() && (!a || Codec<T>::equals(*a, *b));
    }
    // The fixed value keeps an empty optional apart from one holding 0.0, whose hash is 0.
    static std::size_t hash(const std::optional<T> &v) { return v ? Codec<T>::hash(*v) : 0x5bd1e995u; }
    static QString text(const std::optional<T> &v) { return v ? Codec<T>::text(*v) : QStringLiteral("null"); }
};

template <class T> struct Codec<List<T>> {
    static List<T> read(const Json &v, const Where &w)
    {
        if (!v.is_array())
            throwType(w, "a JSON array", v);
        std::vector<T> items;
        items.reserve(v.size());
        qsizetype i = 0;
        for (const Json &e : v) {
            // Elements keep the list's key and add their own index, so a bad second element under
            // mappingIds is reported as "mappingIds"[1].
            const Where at{w.key, i++};
            // Only raw JSON values and enumerations take a null element, since their codecs deal
            // with null themselves. For other types one null makes the whole list fail instead of
            // being skipped.
            if (e.is_null() && !std::is_same_v<T, JsonValue> && !EnumType<T>)
                throwMissing(at);
            items.push_back(Codec<T>::read(e, at));
        }
        return List<T>(std::move(items));
    }
    static Json write(const List<T> &v)
    {
        Json out = Json::array();
        for (const T &e : v)
            out.push_back(Codec<T>::write(e));
        return out;
    }
    static bool equals(const List<T> &a, const List<T> &b)
    {
        // Copies share their storage, so comparing a list with its own copy needs no walk over the
        // elements.
        if (a.sharesWith(b))
            return true;
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!Codec<T>::equals(a[i], b[i]))
                return false;
        return true;
    }
    static std::size_t hash(const List<T> &v)
    {
        // Elements are folded in one after the other, starting from a fixed seed, because equality
        // compares position by position. An empty list returns the seed.
        std::size_t h = 0x345678;
        for (const T &e : v)
            h = hashCombine(h, Codec<T>::hash(e));
        return h;
    }
    static QString text(const List<T> &v)
    {
        QString out = QStringLiteral("[");
        bool first = true;
        for (const T &e : v) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            out += Codec<T>::text(e);
        }
        return out + QLatin1Char(']');
    }
};

// JSON object keys are strings, so map keys need their own conversion beside the codecs. A key
// type without a specialization here can't be used in a map field.
template <class K> struct MapKey;
template <> struct MapKey<QString> {
    static QString read(const std::string &key, const Where &) { return QString::fromStdString(key); }
    static std::string write(const QString &key) { return key.toStdString(); }
    static QString text(const QString &key) { return key; }
};
template <EnumType E> struct MapKey<E> {
    // The key is wrapped as a JSON string so that it takes the same decoding path as an
    // enumeration value.
    static E read(const std::string &key, const Where &) { return decodeEnum<E>(Json(key)); }
    static std::string write(E key) { return enumTable(key).at(int(key)).wireUtf8; }
    static QString text(E key) { return halvo::enumText(key); }
};

template <class K, class V> struct Codec<Map<K, V>> {
    static Map<K, V> read(const Json &v, const Where &w)
    {
        if (!v.is_object())
            throwType(w, "a JSON object", v);
        std::vector<std::pair<K, V>> entries;
        entries.reserve(v.size());
        for (auto it = v.begin(); it != v.end(); ++it) {
            // Errors name the entry's own key, not the key of the map. The pointer borrows from
            // the JSON object, which stays alive throughout the loop.
            const Where at{it.key().c_str()};
            if (it->is_null() && !EnumType<V> && !std::is_same_v<V, JsonValue>)
                throwMissing(at);
            entries.emplace_back(MapKey<K>::read(it.key(), at), Codec<V>::read(*it, at));
        }
        // Two different JSON keys may decode to the same enumerator; the Map constructor then
        // keeps the entry that came first in the iteration.
        return Map<K, V>(std::move(entries));
    }
    static Json write(const Map<K, V> &v)
    {
        Json out = Json::object();
        for (const auto &[k, value] : v)
            out.emplace(MapKey<K>::write(k), Codec<V>::write(value));
        return out;
    }
    static bool equals(const Map<K, V> &a, const Map<K, V> &b)
    {
        if (a.sharesWith(b))
            return true;
        if (a.size() != b.size())
            return false;
        // With equal sizes and distinct keys, finding each entry of a in b is enough: b has no
        // room for an extra key. The order of the entries plays no part.
        for (const auto &[k, value] : a) {
            const V *other = b.find(k);
            if (!other || !Codec<V>::equals(value, *other))
                return false;
        }
        return true;
    }
    // Maps that differ only in entry order are equal and must hash alike, so the entry hashes are
    // added up rather than chained as in a list. Each key is hashed through its text form, which
    // serves strings and enumerations alike.
    static std::size_t hash(const Map<K, V> &v)
    {
        std::size_t h = 0x9876;
        for (const auto &[k, value] : v) // order-independent: a sum of mixed entry hashes
            h += hashCombine(qHash(MapKey<K>::text(k)), Codec<V>::hash(value)) * 0x9e3779b97f4a7c15ull;
        return h;
    }
    static QString text(const Map<K, V> &v)
    {
        QString out = QStringLiteral("{");
        bool first = true;
        for (const auto &[k, value] : v) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            out += MapKey<K>::text(k) + QStringLiteral(": ") + Codec<V>::text(value);
        }
        return out + QLatin1Char('}');
    }
};

} // namespace halvo::kit
