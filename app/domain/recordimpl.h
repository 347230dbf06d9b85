#pragma once

// The record kit's machinery: include it only in a record's .cpp, then write HALVO_RECORD there
// (see recordkit.h). This is the one header that pulls in nlohmann/json.hpp for records.

#include "domain/recordkit.h"

#include <QHashFunctions>

#include <nlohmann/json.hpp>

#include <tuple>

namespace halvo::kit {

// Where a value sat, for error texts: a key, and an index inside a list.
struct Where {
    const char *key;
    qsizetype index = -1;
};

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
        if (v.is_null())
            return std::nullopt;
        return Codec<T>::read(v, w);
    }
    static Json write(const std::optional<T> &v) { return v ? Codec<T>::write(*v) : Json(); }
    static bool equals(const std::optional<T> &a, const std::optional<T> &b)
    {
        return a.has_value() == b.has_value() && (!a || Codec<T>::equals(*a, *b));
    }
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
            const Where at{w.key, i++};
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

template <class K> struct MapKey;
template <> struct MapKey<QString> {
    static QString read(const std::string &key, const Where &) { return QString::fromStdString(key); }
    static std::string write(const QString &key) { return key.toStdString(); }
    static QString text(const QString &key) { return key; }
};
template <EnumType E> struct MapKey<E> {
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
            const Where at{it.key().c_str()};
            if (it->is_null() && !EnumType<V> && !std::is_same_v<V, JsonValue>)
                throwMissing(at);
            entries.emplace_back(MapKey<K>::read(it.key(), at), Codec<V>::read(*it, at));
        }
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
        for (const auto &[k, value] : a) {
            const V *other = b.find(k);
            if (!other || !Codec<V>::equals(value, *other))
                return false;
        }
        return true;
    }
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

// One entry of a field table.
template <class F, class T> struct Field {
    const char *name;
    const char *jsonKey;
    T F::*member;
    bool keepDefault = false;
    T (*reader)(const Json &) = nullptr;
    Json (*writer)(const T &) = nullptr;

    constexpr Field key(const char *k) const
    {
        Field f = *this;
        f.jsonKey = k;
        return f;
    }
    constexpr Field orDefault() const
    {
        Field f = *this;
        f.keepDefault = true;
        return f;
    }
    constexpr Field readWith(T (*fn)(const Json &)) const
    {
        Field f = *this;
        f.reader = fn;
        return f;
    }
    constexpr Field writeWith(Json (*fn)(const T &)) const
    {
        Field f = *this;
        f.writer = fn;
        return f;
    }
};

template <class... Fs> struct Table {
    const char *typeName;
    std::tuple<Fs...> fields;
};
template <class... Fs> constexpr Table<Fs...> makeTable(const char *typeName, Fs... fields)
{
    return {typeName, std::tuple<Fs...>(fields...)};
}

template <class F, class T> void readField(const Json &object, F &out, const Field<F, T> &field)
{
    const auto it = object.find(field.jsonKey);
    const Json &v = it == object.end() ? nullJson() : *it;
    T &target = out.*field.member;
    if (field.reader) {
        target = field.reader(v);
        return;
    }
    if (v.is_null()) {
        if (field.keepDefault)
            return;
        if constexpr (IsOptional<T>::value) {
            target = std::nullopt;
            return;
        } else if constexpr (EnumType<T>) {
            target = decodeEnum<T>(v); // throws the "must be provided" text
            return;
        } else {
            throwMissing(Where{field.jsonKey});
        }
    }
    target = Codec<T>::read(v, Where{field.jsonKey});
}

} // namespace halvo::kit

namespace halvo {

template <class F, class T> constexpr kit::Field<F, T> field(const char *name, T F::*member)
{
    return {name, name, member};
}

template <class R, class F> R Record<R, F>::fromJson(const Json &json)
{
    const auto &table = recordTable(std::type_identity<R>{});
    requireObject(json, table.typeName);
    F out{};
    std::apply(
        [&](const auto &...f) {
            (kit::readField(json, out, f), ...);
        },
        table.fields);
    return R(std::move(out));
}

template <class R, class F> Reader<R> Record<R, F>::reader()
{
    return [](const Json &json) {
        requireObject(json, recordTable(std::type_identity<R>{}).typeName);
        return R::fromJson(json);
    };
}

template <class R, class F> Json Record<R, F>::toJson() const
{
    Json out = Json::object();
    std::apply(
        [&](const auto &...f) {
            ((out[f.jsonKey] = f.writer
                     ? f.writer(d.*f.member)
                     : kit::Codec<std::remove_cvref_t<decltype(d.*f.member)>>::write(d.*f.member)),
                ...);
        },
        recordTable(std::type_identity<R>{}).fields);
    return out;
}

template <class R, class F> bool Record<R, F>::operator==(const Record &other) const
{
    if (this == &other)
        return true;
    return std::apply(
        [&](const auto &...f) {
            return (
                kit::Codec<std::remove_cvref_t<decltype(d.*f.member)>>::equals(d.*f.member, other.d.*f.member)
                && ...);
        },
        recordTable(std::type_identity<R>{}).fields);
}

template <class R, class F> std::size_t Record<R, F>::hashCode() const
{
    const auto &table = recordTable(std::type_identity<R>{});
    std::size_t h = std::hash<std::string_view>()(table.typeName);
    std::apply(
        [&](const auto &...f) {
            ((h = hashCombine(h, kit::Codec<std::remove_cvref_t<decltype(d.*f.member)>>::hash(d.*f.member))),
                ...);
        },
        table.fields);
    return h;
}

template <class R, class F> QString Record<R, F>::toString() const
{
    const auto &table = recordTable(std::type_identity<R>{});
    QString out = QString::fromLatin1(table.typeName) + QLatin1Char('(');
    bool first = true;
    std::apply(
        [&](const auto &...f) {
            ((out += (first ? QString() : QStringLiteral(", ")) + QLatin1StringView(f.name)
                     + QStringLiteral(": ")
                     + kit::Codec<std::remove_cvref_t<decltype(d.*f.member)>>::text(d.*f.member),
                 first = false),
                ...);
        },
        table.fields);
    return out + QLatin1Char(')');
}

} // namespace halvo

// The field table of record R (inside namespace halvo, in R's .cpp). `F` names R's Fields.
#define HALVO_RECORD(R, ...)                                                                                 \
    [[maybe_unused]] static const auto &recordTable(std::type_identity<R>)                                   \
    {                                                                                                        \
        using F = R::Fields;                                                                                 \
        static constexpr auto table = ::halvo::kit::makeTable(#R, __VA_ARGS__);                              \
        return table;                                                                                        \
    }                                                                                                        \
    template class ::halvo::Record<R, R::Fields>;

// A record that is only written (a request body, an icon description): the same field table, and
// only the writer, equality, hash and text form are made.
#define HALVO_WRITE_ONLY_RECORD(R, ...)                                                                      \
    [[maybe_unused]] static const auto &recordTable(std::type_identity<R>)                                   \
    {                                                                                                        \
        using F = R::Fields;                                                                                 \
        static constexpr auto table = ::halvo::kit::makeTable(#R, __VA_ARGS__);                              \
        return table;                                                                                        \
    }                                                                                                        \
    template Json Record<R, R::Fields>::toJson() const;                                                      \
    template bool Record<R, R::Fields>::operator==(const Record &) const;                                    \
    template std::size_t Record<R, R::Fields>::hashCode() const;                                             \
    template QString Record<R, R::Fields>::toString() const;
