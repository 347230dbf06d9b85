#pragma once

// The table of a plain record: include it only in the record's .cpp and write HALVO_PLAIN_RECORD
// there (see plainrecord.h); HALVO_PLAIN_FIELDS alone when the record puts its own reader or
// writer in front (plain::read<R>(json) and plain::write<R>(fields) then use the table). One entry per key,
// in the order the reader takes them:
//
//   field("key", &F::member)       T is required (missing or null fails); std::optional<T> is
//                                  absent for a missing key or null
//     .orDefault()                 missing or null keeps the Fields initialiser
//     .strict() / .lenient()       whole numbers are strict (5, not 5.0 or 5e0) and decimals
//                                  lenient (any number) unless the field says otherwise; a strict
//                                  decimal takes 5.0 or 5e0, not 5. Date-times are strict (a text
//                                  that does not parse fails); a lenient one must be a text and is
//                                  absent when it does not parse.
//     .writeNull()                 an absent optional value is written as null (else left out)
//     .writtenAfter("other")       written right after the key "other"; read in table order
//     .readWith(fn), .writeWith(fn)  own rule: `T fn(const Json &value, const kit::Where &)` for a
//                                  value that is not null, `Json fn(const T &)`
//   checked<T>("key")              read by T's rule when present, then dropped: never kept or written
//   a std::tuple of entries        spliced in (fields that two tables share)
//
// Values: QString, bool, qint64, double, DateTime, JsonObject, plain records (a JSON object; in a
// list also null when the element record reads null as empty) and List<T> of these. Required values
// are always written, optional ones when present.

#include "domain/plainjson.h"
#include "domain/plainvalues.h"

#include <cstring>

namespace halvo::plain {

template <class F, class T> struct Field {
    using Value = typename Unwrap<T>::type;
    const char *key;
    T F::*member;
    bool keepDefault = false;
    Rule rule = Rule::byType;
    bool nullWritten = false;
    const char *after = nullptr;
    Value (*reader)(const Json &, const kit::Where &) = nullptr;
    Json (*writer)(const Value &) = nullptr;

    constexpr Field orDefault() const { return kit::with(*this, &Field::keepDefault, true); }
    constexpr Field strict() const { return kit::with(*this, &Field::rule, Rule::strict); }
    constexpr Field lenient() const { return kit::with(*this, &Field::rule, Rule::lenient); }
    constexpr Field writeNull() const { return kit::with(*this, &Field::nullWritten, true); }
    constexpr Field writtenAfter(const char *key) const { return kit::with(*this, &Field::after, key); }
    constexpr Field readWith(Value (*fn)(const Json &, const kit::Where &)) const
    {
        return kit::with(*this, &Field::reader, fn);
    }
    constexpr Field writeWith(Json (*fn)(const Value &)) const
    {
        return kit::with(*this, &Field::writer, fn);
    }
};

template <class T> struct Checked {
    const char *key;
    static constexpr const char *after = nullptr;
};

template <class F, class T> constexpr Field<F, T> field(const char *key, T F::*member)
{
    return {key, member};
}
template <class T> constexpr Checked<T> checked(const char *key)
{
    return {key};
}

template <class Tuple> struct Table {
    const char *typeName;
    Tuple fields;
};
template <class E> constexpr std::tuple<E> entries(const E &entry)
{
    return std::tuple<E>(entry);
}
template <class... Es> constexpr std::tuple<Es...> entries(const std::tuple<Es...> &shared)
{
    return shared;
}
template <class... Es> constexpr auto makeTable(const char *typeName, const Es &...list)
{
    using Tuple = decltype(std::tuple_cat(entries(list)...));
    return Table<Tuple>{typeName, std::tuple_cat(entries(list)...)};
}

template <class F, class G, class T> void readEntry(const Json &object, F &out, const Field<G, T> &f)
{
    const Json &v = member(object, f.key);
    T &target = out.*f.member;
    const kit::Where w{f.key};
    if (v.is_null()) {
        if (f.keepDefault)
            return;
        if constexpr (IsOptional<T>::value) {
            target = std::nullopt;
            return;
        } else {
            kit::throwMissing(w);
        }
    }
    auto value = f.reader ? std::optional(f.reader(v, w)) : readValue<typename Unwrap<T>::type>(v, w, f.rule);
    if constexpr (IsOptional<T>::value) {
        target = std::move(value);
    } else {
        if (!value)
            kit::throwMissing(w);
        target = std::move(*value);
    }
}
template <class F, class T> void readEntry(const Json &object, F &, const Checked<T> &c)
{
    const Json &v = member(object, c.key);
    if (!v.is_null())
        (void)readValue<T>(v, kit::Where{c.key}, Rule::byType);
}

// JSON null as a record: every optional field absent, the others as initialised.
template <class F, class G, class T> void clearEntry(F &out, const Field<G, T> &f)
{
    if constexpr (IsOptional<T>::value)
        out.*f.member = std::nullopt;
}
template <class F, class T> void clearEntry(F &, const Checked<T> &) { }

template <class F, class G, class T> void writeEntry(Json &out, const F &d, const Field<G, T> &f)
{
    const T &value = d.*f.member;
    const auto write = [&](const auto &v) {
        return f.writer ? f.writer(v) : writeValue(v);
    };
    if constexpr (IsOptional<T>::value) {
        if (value)
            out[f.key] = write(*value);
        else if (f.nullWritten)
            out[f.key] = Json();
    } else {
        out[f.key] = write(value);
    }
}
template <class F, class T> void writeEntry(Json &, const F &, const Checked<T> &) { }

template <class F, class Tuple> void writeEntries(Json &out, const F &d, const Tuple &fields)
{
    // An entry written after another follows it at once; the rest keep the table's order.
    const auto followers = [&](const auto &self, const char *key) -> void {
        std::apply(
            [&](const auto &...e) {
                ((e.after && std::strcmp(e.after, key) == 0 ? (writeEntry(out, d, e), self(self, e.key))
                                                            : void()),
                    ...);
            },
            fields);
    };
    std::apply(
        [&](const auto &...e) {
            ((e.after ? void() : (writeEntry(out, d, e), followers(followers, e.key))), ...);
        },
        fields);
}

// The fields of R read by its table: JSON null as a record with every optional field absent when
// R reads null as empty, else a JSON object is required.
template <class R> typename R::Fields read(const Json &json)
{
    using F = typename R::Fields;
    const auto &table = plainTable(std::type_identity<F>{});
    F out{};
    if (json.is_null() && R::readsNullAsEmpty) {
        std::apply(
            [&](const auto &...e) {
                (clearEntry(out, e), ...);
            },
            table.fields);
        return out;
    }
    requireObject(json, table.typeName);
    std::apply(
        [&](const auto &...e) {
            (readEntry(json, out, e), ...);
        },
        table.fields);
    return out;
}

template <class R> Json write(const typename R::Fields &fields)
{
    Json out = Json::object();
    writeEntries(out, fields, plainTable(std::type_identity<typename R::Fields>{}).fields);
    return out;
}

} // namespace halvo::plain

// The table of the fields Fs, named `name` in error texts; in the namespace of Fs, in a .cpp.
// `F` names Fs and `field` the table's entry.
#define HALVO_PLAIN_TABLE(Fs, name, ...)                                                                     \
    [[maybe_unused]] static const auto &plainTable(std::type_identity<Fs>)                                   \
    {                                                                                                        \
        using F [[maybe_unused]] = Fs;                                                                       \
        [[maybe_unused]] static constexpr auto field = [](const char *key, auto member) {                    \
            return ::halvo::plain::field(key, member);                                                       \
        };                                                                                                   \
        static constexpr auto table = ::halvo::plain::makeTable(name, __VA_ARGS__);                          \
        return table;                                                                                        \
    }

// The table of R's fields; R's reader and writer made from it (R declares them).
#define HALVO_PLAIN_FIELDS(R, ...) HALVO_PLAIN_TABLE(R::Fields, #R, __VA_ARGS__)
#define HALVO_PLAIN_READER(R)                                                                                \
    R R::fromJson(const Json &json)                                                                          \
    {                                                                                                        \
        return R(::halvo::plain::read<R>(json));                                                             \
    }
#define HALVO_PLAIN_WRITER(R)                                                                                \
    Json R::toJson() const                                                                                   \
    {                                                                                                        \
        return ::halvo::plain::write<R>(d);                                                                  \
    }
#define HALVO_PLAIN_RECORD(R, ...)                                                                           \
    HALVO_PLAIN_FIELDS(R, __VA_ARGS__)                                                                       \
    HALVO_PLAIN_READER(R)                                                                                    \
    HALVO_PLAIN_WRITER(R)
#define HALVO_PLAIN_READ_ONLY_RECORD(R, ...)                                                                 \
    HALVO_PLAIN_FIELDS(R, __VA_ARGS__)                                                                       \
    HALVO_PLAIN_READER(R)
