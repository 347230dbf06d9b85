#pragma once

// The record kit: immutable value records of the backend's JSON bodies, declared once as a field
// table. Reader, writer, equality, hash, text form and read-only collections come from the kit.
//
// DECLARING A RECORD (see option.h / option.cpp and searchresponse.h / .cpp as models)
//
//   // thing.h                                        -- light: no nlohmann, no templates to speak of
//   #include "domain/recordkit.h"
//   struct ThingFields {                              // every field, in declaration order
//       QString id;                                   // required text
//       std::optional<QString> note;                  // optional: std::optional<T>, null when absent
//       bool archived = false;                        // a default: initialiser here + orDefault() below
//       qint64 count = 0;                             // whole number (qint64); decimals are double
//       std::optional<DateTime> createdAt;            // date-time (UTC or local, microseconds)
//       JsonObject extra;                             // object field: any JSON object, kept as given
//       Option department;                            // nested record (include its header)
//       List<Option> options;                         // list; std::optional<List<T>> when optional
//       Map<QString, double> prices;                  // map of text to V; Map<EEnum, V> for enum keys
//       std::optional<ELabDepartment> dept;           // enumeration field (enums.h)
//   };
//   class Thing final : public Record<Thing, ThingFields> {
//   public:
//       using Record::Record;                         // Thing(ThingFields{.id = ..., ...}) and Thing()
//       bool hasNote() const { return d.note.has_value(); }         // computed getters only: members
//   };
//   extern template class Record<Thing, Thing::Fields>;   // after the class: HALVO_RECORD in thing.cpp
//                                                         // makes it; records elsewhere nest Thing
//
//   // thing.cpp                                      -- the table; the only file that sees nlohmann
//   #include "domain/recordimpl.h"
//   #include "domain/thing.h"
//   namespace halvo {
//   HALVO_RECORD(Thing,
//       field("id", &F::id),
//       field("note", &F::note),
//       field("archived", &F::archived).orDefault(),     // missing or null keeps the initialiser
//       field("isRated", &F::isRated).key("rated"),      // JSON key differs from the field name
//       field("status", &F::status).readWith(&readStatus).writeWith(&writeStatus))  // own codec
//   }
//
// Presence comes from the C++ type: T is required (missing or null fails), std::optional<T> is
// optional, orDefault() keeps the Fields initialiser. Required enumeration fields fail with "A value
// must be provided. ..."; list elements and map keys are always required. readWith(fn) takes
// `T fn(const Json &value)` (value is JSON null when the key is missing) and writeWith(fn) takes
// `Json fn(const T &)`; equality, hash and text form still use the field's type.
//
// Fields are read through the record, never through one-line getters: `thing->id`,
// `thing->options` (a shared view, never a copy), `(*maybeThing)->id` through an optional or a
// pointer, `*thing` or `thing.fields()` for the whole struct.
//
// What a record then has: `static Thing fromJson(const Json &)` (throws JsonReadError),
// `static Reader<Thing> reader()` (any JSON value; non-objects fail), `static bool
// holdsAnyKey(const Json &)` (an object naming one of its keys), `Json toJson() const` (every
// key in order, nulls included), `==` (deep, object key order ignored), `hashCode()` and std::hash,
// `toString()` ("Thing(id: a, note: null, ...)"), and `fields()`.
//
// A hand-written reader in front: declare `static Thing fromJson(const Json &json);` in the class
// and define it in thing.cpp: call `requireObject(json, "Thing")`, adjust a copy, then return
// `Record::fromJson(copy)`. reader() and enclosing records then use the hand-written one.
//
// A record that is never read: delete fromJson and reader() in the class and write
// HALVO_WRITE_ONLY_RECORD(Thing, ...) in place of HALVO_RECORD (no extern template line then).
//
// copyWith (only on the records that need it): write `using Record::copyWith;` in the class. It
// takes an edit of a copy of the fields; what the edit leaves alone keeps its value:
//   thing.copyWith([](ThingFields &f) { f.id = "b"; f.note = halvo::null; })   // note cleared
// halvo::null (std::nullopt) clears an optional field; a required field cannot be nulled.
//
// Enumerations (enums.h, enumkit.h): wireString(e), enumName(e), title(e), colorToken(e),
// enumText(e) ("ESettlementStatus.PENDING"), allValues<E>(), decodeEnum<E>(json) (strict),
// decodeEnumOrNull<E>(json). Records use enum fields directly; the kit decodes them strictly.
// Collections: List<T>, Map<K, V> are shared and read-only (begin/end, size, at, find, value);
// build them from {..} or a std::vector. JsonObject/JsonValue hold raw JSON (json() is const).
// DateTime: parse(text), toIso8601(), toString(), isUtc(), toQDateTime(), fromQDateTime().
//
// Plain records (own rules per key, no equality or text form) have a table of their own:
// plainrecord.h and plaintable.h (lenient and strict numbers, strict and lenient date-times, null
// read as an empty record, writers that skip nulls).

#include "domain/enumkit.h"
#include "domain/kitvalues.h"

#include <functional>

namespace halvo {

template <class R> using Reader = std::function<R(const Json &)>;

// Throws a type error unless json is a JSON object; `what` names the expected record.
void requireObject(const Json &json, const char *what);

template <class R, class F> class Record {
public:
    using Fields = F;

    Record() = default;
    explicit Record(F fields)
        : d(std::move(fields))
    {
    }

    // The generated reader.
    static R fromJson(const Json &json);
    // The reader as a function value: requires a JSON object, then runs R::fromJson.
    static Reader<R> reader();
    // Whether `json` is an object that holds at least one of the record's keys.
    static bool holdsAnyKey(const Json &json);
    Json toJson() const;
    bool operator==(const Record &other) const;
    std::size_t hashCode() const;
    QString toString() const;
    const F &fields() const { return d; }
    // The fields, read through the record: `thing->id`, `(*thing).id`.
    const F *operator->() const { return &d; }
    const F &operator*() const { return d; }

protected:
    // A copy with an edit of the fields; a record that offers it says `using Record::copyWith;`.
    template <std::invocable<F &> Edit> R copyWith(Edit &&edit) const
    {
        F f = d;
        std::invoke(std::forward<Edit>(edit), f);
        return R(std::move(f));
    }

    F d;
};

template <class R>
concept RecordType = requires
{
    typename R::Fields;
}
&&std::is_base_of_v<Record<R, typename R::Fields>, R>;

} // namespace halvo

template <halvo::RecordType R> struct std::hash<R> {
    std::size_t operator()(const R &record) const noexcept { return record.hashCode(); }
};
