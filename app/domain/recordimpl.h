/*
 * Turns a record's field table into its reader, writer, equality, hash and text form. The macros
 * define a recordTable overload for the record and instantiate the members of Record, which find
 * that overload through its type_identity argument and walk the entries in table order. A member
 * of Fields without an entry is therefore neither read nor written, and equality, hash and text
 * form ignore it too.
 */
#pragma once

// The record kit's machinery: include it only in a record's .cpp, then write HALVO_RECORD there
// (see recordkit.h). It pulls in nlohmann/json.hpp through the codecs.

#include "domain/codecs.h"

#include <tuple>

namespace halvo::kit {

// A copy of a table entry with one member set: what the entries' modifiers return.
template <class E, class M, class V> constexpr E with(E entry, M E::*member, V value)
{
    // The entry came in by value, so the table's original is untouched and modifiers chain: the
    // second call starts from the first one's result.
    entry.*member = value;
    return entry;
}

// One entry of a field table.
template <class F, class T> struct Field {
    // Only the pointer is kept, so the characters must live as long as the static table; string
    // literals do.
    const char *name;
    const char *jsonKey;
    T F::*member;
    bool keepDefault = false;
    T (*reader)(const Json &) = nullptr;
    Json (*writer)(const T &) = nullptr;

    constexpr Field key(const char *k) const { return with(*this, &Field::jsonKey, k); }
    constexpr Field orDefault() const { return with(*this, &Field::keepDefault, true); }
    constexpr Field readWith(T (*fn)(const Json &)) const { return with(*this, &Field::reader, fn); }
    constexpr Field writeWith(Json (*fn)(const T &)) const { return with(*this, &Field::writer, fn); }
};

template <class... Fs> struct Table {
    const char *typeName;
    std::tuple<Fs...> fields;
};
// Entries are copied into the tuple, so the temporaries that field() and its modifiers return may
// end with the call.
template <class... Fs> constexpr Table<Fs...> makeTable(const char *typeName, Fs... fields)
{
    return {typeName, std::tuple<Fs...>(fields...)};
}

template <class F, class T> void readField(const Json &object, F &out, const Field<F, T> &field)
{
    const auto it = object.find(field.jsonKey);
    const Json &v = it == object.end() ? nullJson() : *it;
    T &target = out.*field.member;
    // An own reader runs ahead of the null test: it has to cope with JSON null itself, and
    // orDefault() has no effect beside it.
    if (field.reader) {
        target = field.reader(v);
        return;
    }
    if (v.is_null()) {
        if (field.keepDefault)
            return;
        if constexpr (IsOptional<T>::value) {
            // An optional may have an initialiser with a value; without orDefault(), a missing key
            // still clears it.
            target = std::nullopt;
            return;
        } else if constexpr (EnumType<T>) {
            target = decodeEnum<T>(v); // throws the "must be provided" text
            return;
        } else {
            throwMissing(Where{field.jsonKey});
        }
    }
    // T is the declared type, so an optional field goes through the codec of the std::optional,
    // not of the type inside.
    target = Codec<T>::read(v, Where{field.jsonKey});
}

} // namespace halvo::kit

namespace halvo {

template <class F, class T> constexpr kit::Field<F, T> field(const char *name, T F::*member)
{
    // The name serves twice until key() replaces the second one: field("isRated",
    // ...).key("rated") reads and writes "rated" while toString() still shows isRated.
    return {name, name, member};
}

template <class R, class F> R Record<R, F>::fromJson(const Json &json)
{
    const auto &table = recordTable(std::type_identity<R>{});
    requireObject(json, table.typeName);
    // Starting from the initialisers is what lets orDefault() simply return. If an entry throws,
    // the partly filled fields are dropped and no record is made.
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
    // Naming R instead of Record picks a fromJson declared in the class when there is one. The
    // check ahead of it keeps null and other non-objects out even if that reader would accept
    // them.
    return [](const Json &json) {
        requireObject(json, recordTable(std::type_identity<R>{}).typeName);
        return R::fromJson(json);
    };
}

template <class R, class F> bool Record<R, F>::holdsAnyKey(const Json &json)
{
    if (!json.is_object())
        return false;
    // Presence counts, not the value: {"id": null} gives true for a record with the key "id". The
    // fold stops at the first key found.
    return std::apply(
        [&](const auto &...f) {
            return (json.contains(f.jsonKey) || ...);
        },
        recordTable(std::type_identity<R>{}).fields);
}

template <class R, class F> Json Record<R, F>::toJson() const
{
    Json out = Json::object();
    // Entries are assigned from left to right, so if two shared a JSON key, the later value would
    // replace the earlier one.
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
    // Besides saving the deep comparison, this makes a record equal to itself whatever a codec
    // says of its values.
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
    // Seeding with the type name sets apart records of different types that hold the same values.
    // The fields then go through the same table and codecs as operator==, which has to stay so,
    // since equal records must have equal hashes.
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
    // The type name and the field names are taken as Latin-1, so an identifier with characters
    // beyond it would come out garbled.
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

// The field table of record R, as the kit reads it (inside namespace halvo, in R's .cpp).
#define HALVO_RECORD_TABLE(R, ...)                                                                           \
    [[maybe_unused]] static const auto &recordTable(std::type_identity<R>)                                   \
    {                                                                                                        \
        using F = R::Fields;                                                                                 \
        static constexpr auto table = ::halvo::kit::makeTable(#R, __VA_ARGS__);                              \
        return table;                                                                                        \
    }

// The field table of record R (inside namespace halvo, in R's .cpp). `F` names R's Fields.
#define HALVO_RECORD(R, ...)                                                                                 \
    HALVO_RECORD_TABLE(R, __VA_ARGS__)                                                                       \
    template class ::halvo::Record<R, R::Fields>;

// A record that is only written (a request body, an icon description): the same field table, and
// only the writer, equality, hash and text form are made.
#define HALVO_WRITE_ONLY_RECORD(R, ...)                                                                      \
    HALVO_RECORD_TABLE(R, __VA_ARGS__)                                                                       \
    template Json Record<R, R::Fields>::toJson() const;                                                      \
    template bool Record<R, R::Fields>::operator==(const Record &) const;                                    \
    template std::size_t Record<R, R::Fields>::hashCode() const;                                             \
    template QString Record<R, R::Fields>::toString() const;
