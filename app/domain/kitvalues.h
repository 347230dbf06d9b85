#pragma once

// Value types of the record kit: the read error, the date-time, read-only shared collections,
// shared JSON values and the null of a copy's edit. Light: nlohmann is only forward-declared here.

#include <QString>
#include <QtGlobal>
#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class QDateTime;

namespace halvo {

using Json = nlohmann::ordered_json;

// Thrown by every reader. Kind: a wrong or missing value, an unknown enumeration value, or a
// date-time text that does not parse.
class JsonReadError : public std::exception {
public:
    enum class Kind { Type, Decoding, Format };
    JsonReadError(Kind kind, QString message);
    Kind kind() const { return kind_; }
    const QString &message() const { return message_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    Kind kind_;
    QString message_;
    std::string utf8_;
};

// A date and time to the microsecond, either UTC or local wall-clock time. A local value keeps
// the wall-clock fields as read, so it is written back exactly as it came.
class DateTime {
public:
    DateTime() = default; // 1970-01-01 00:00 local
    // Validated construction; no value when a field is out of range.
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
        int second = 0, int microsecond = 0, bool utc = false);
    // The strict ISO 8601 grammar; no value when the text does not match it.
    static std::optional<DateTime> parse(std::string_view text);
    static std::optional<DateTime> parse(const QString &text);
    // As parse, but throws a format error naming the text.
    static DateTime parseOrThrow(std::string_view text);
    static DateTime fromQDateTime(const QDateTime &value);
    static DateTime fromMicroseconds(qint64 microseconds, bool utc);

    QDateTime toQDateTime() const;
    DateTime toUtc() const;
    DateTime toLocal() const;
    bool isUtc() const { return utc_; }
    // Microseconds since 1970-01-01 00:00 on this value's own clock (UTC or local wall clock).
    qint64 microseconds() const { return us_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const; // 0..999 beyond the millisecond

    // "2025-03-01T18:30:00.000Z": milliseconds always, microseconds when not zero, "Z" for UTC.
    QString toIso8601() const;
    // As toIso8601 with a blank between date and time.
    QString toString() const;

    bool operator==(const DateTime &other) const = default;
    // Orders by instant; local values are placed through the system's time zone when mixed.
    bool operator<(const DateTime &other) const;

private:
    DateTime(qint64 us, bool utc)
        : us_(us)
        , utc_(utc)
    {
    }
    qint64 us_ = 0;
    bool utc_ = false;
};

// A read-only list shared between copies. Copying shares the storage; nothing can change it.
template <class T> class List {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    List() = default;
    List(std::initializer_list<T> items)
        : d_(std::make_shared<const std::vector<T>>(items))
    {
    }
    explicit List(std::vector<T> items)
        : d_(std::make_shared<const std::vector<T>>(std::move(items)))
    {
    }

    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    qsizetype size() const { return qsizetype(items().size()); }
    bool isEmpty() const { return items().empty(); }
    bool empty() const { return items().empty(); }
    const T &operator[](qsizetype i) const { return items()[std::size_t(i)]; }
    const T &at(qsizetype i) const { return items().at(std::size_t(i)); }
    const T &front() const { return items().front(); }
    const T &back() const { return items().back(); }
    const std::vector<T> &toStdVector() const { return items(); }
    // True when both hand out the same storage.
    bool sharesWith(const List &other) const { return d_ == other.d_; }

    bool operator==(const List &other) const { return d_ == other.d_ || items() == other.items(); }

private:
    const std::vector<T> &items() const
    {
        static const std::vector<T> none;
        return d_ ? *d_ : none;
    }
    std::shared_ptr<const std::vector<T>> d_;
};

// A read-only, insertion-ordered map shared between copies; K is QString or an enumeration.
// Equality ignores the order of the keys.
template <class K, class V> class Map {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = const_iterator;

    Map() = default;
    Map(std::initializer_list<Entry> entries)
        : d_(std::make_shared<const std::vector<Entry>>(entries))
    {
    }
    // Later entries under a key already present are dropped.
    explicit Map(std::vector<Entry> entries)
    {
        std::vector<Entry> unique;
        unique.reserve(entries.size());
        for (auto &e : entries) {
            bool seen = false;
            for (const auto &u : unique)
                seen = seen || u.first == e.first;
            if (!seen)
                unique.push_back(std::move(e));
        }
        d_ = std::make_shared<const std::vector<Entry>>(std::move(unique));
    }

    const_iterator begin() const { return entries().begin(); }
    const_iterator end() const { return entries().end(); }
    qsizetype size() const { return qsizetype(entries().size()); }
    bool isEmpty() const { return entries().empty(); }
    const V *find(const K &key) const
    {
        for (const auto &e : entries())
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    bool contains(const K &key) const { return find(key) != nullptr; }
    V value(const K &key, V fallback = V()) const
    {
        const V *v = find(key);
        return v ? *v : fallback;
    }
    bool sharesWith(const Map &other) const { return d_ == other.d_; }

    bool operator==(const Map &other) const
    {
        if (d_ == other.d_)
            return true;
        if (size() != other.size())
            return false;
        for (const auto &e : entries()) {
            const V *v = other.find(e.first);
            if (!v || !(*v == e.second))
                return false;
        }
        return true;
    }

private:
    const std::vector<Entry> &entries() const
    {
        static const std::vector<Entry> none;
        return d_ ? *d_ : none;
    }
    std::shared_ptr<const std::vector<Entry>> d_;
};

// Any JSON value, kept as given and shared read-only. Equality and hash are deep; object keys'
// order is ignored and 1 equals 1.0.
class JsonValue {
public:
    JsonValue(); // JSON null
    explicit JsonValue(Json value);
    const Json &json() const;
    bool operator==(const JsonValue &other) const;
    std::size_t hash() const;
    QString toString() const;

protected:
    std::shared_ptr<const Json> d_;
};

// A JSON object kept as given (an object field). Empty object by default.
class JsonObject : public JsonValue {
public:
    JsonObject();
    // Throws a type error when the value is not a JSON object.
    explicit JsonObject(Json object);
    bool contains(std::string_view key) const;
    // The member's value; JSON null when absent.
    const Json &value(std::string_view key) const;
    qsizetype size() const;
};

// Deep JSON equality and hash (keys' order ignored, 1 == 1.0), and the text form of a value.
bool jsonEquals(const Json &a, const Json &b);
std::size_t jsonHash(const Json &value);
QString jsonText(const Json &value);
std::size_t hashCombine(std::size_t seed, std::size_t value);

// The null of a copy's edit: `f.note = halvo::null` clears an optional field. A required field
// takes no null, so an edit can only leave it as it was or give it a value.
inline constexpr std::nullopt_t null = std::nullopt;

template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};

} // namespace halvo
