#pragma once

// The shared mechanism of the domain enumerations. An enumeration is an `enum class` whose values
// stand in table order, plus one function `const EnumTable &enumTable(E)` that returns its table
// (found by argument-dependent lookup). Everything else comes from the templates below.

#include "domain/kitvalues.h"

namespace halvo {

// One row of an enumeration's table. A null wire string means "the wire string is the name".
struct EnumEntry {
    const char *name;
    const char *wire = nullptr;
    const char *title = nullptr;
    const char *colorToken = nullptr;
};

class EnumTable {
public:
    struct Value {
        QString name;
        QString wire;
        QString title;
        QString colorToken;
        QString text; // "Type.name"
        std::string wireUtf8;
    };

    EnumTable(const char *typeName, std::initializer_list<EnumEntry> entries);

    const QString &typeName() const { return typeName_; }
    const std::vector<Value> &values() const { return values_; }
    const Value &at(int index) const { return values_.at(std::size_t(index)); }
    // The wire strings joined by ", ".
    const QString &supportedValues() const { return supported_; }

    // Strict decoding: the position of the first wire string equal to the JSON value (a string,
    // compared exactly). Throws the decoding error texts on null or an unknown value.
    int decode(const Json &value) const;
    // Position of the value of this name (exact), or -1.
    int indexOfName(QStringView name) const;

private:
    QString typeName_;
    std::vector<Value> values_;
    QString supported_;
};

template <class E>
concept EnumType = std::is_enum_v<E> && requires(E e)
{
    {
        enumTable(e)
        } -> std::same_as<const EnumTable &>;
};

template <EnumType E> const EnumTable &tableOf()
{
    return enumTable(E{});
}
template <EnumType E> const QString &wireString(E v)
{
    return enumTable(v).at(int(v)).wire;
}
template <EnumType E> const QString &enumName(E v)
{
    return enumTable(v).at(int(v)).name;
}
// The label shown to users; the name where the table gives no title.
template <EnumType E> const QString &title(E v)
{
    const auto &row = enumTable(v).at(int(v));
    return row.title.isEmpty() ? row.name : row.title;
}
// The theme's semantic colour name; empty where the table gives none.
template <EnumType E> const QString &colorToken(E v)
{
    return enumTable(v).at(int(v)).colorToken;
}
// The text form, "ESettlementStatus.PENDING" (named apart from QTest::toString, which ADL would clash with)
template <EnumType E> const QString &enumText(E v)
{
    return enumTable(v).at(int(v)).text;
}

// Every value in table order.
template <EnumType E> std::vector<E> allValues()
{
    std::vector<E> out;
    for (std::size_t i = 0; i < tableOf<E>().values().size(); ++i)
        out.push_back(E(i));
    return out;
}

// Strict decoding of a JSON value (throws JsonReadError with the decoding texts).
template <EnumType E> E decodeEnum(const Json &value)
{
    return E(tableOf<E>().decode(value));
}
// Nullable decoding: JSON null gives no value; anything else decodes strictly.
template <EnumType E> std::optional<E> decodeEnumOrNull(const Json &value);
// The value whose name equals the text exactly, or no value.
template <EnumType E> std::optional<E> enumFromName(QStringView name)
{
    const int i = tableOf<E>().indexOfName(name);
    return i < 0 ? std::nullopt : std::optional<E>(E(i));
}

bool isJsonNull(const Json &value);

template <EnumType E> std::optional<E> decodeEnumOrNull(const Json &value)
{
    if (isJsonNull(value))
        return std::nullopt;
    return decodeEnum<E>(value);
}

} // namespace halvo
