#pragma once

// JSON in the record kit: the read error of every reader, shared JSON values, and deep equality,
// hash and text form. Light: nlohmann is only forward-declared here.

#include <QString>
#include <QtGlobal>
#include <nlohmann/json_fwd.hpp>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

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

} // namespace halvo
