#pragma once

// The value an order configuration entry holds, by its value type compared exactly: "NUMERIC",
// "AMOUNT" and "FLOAT" hold a number (the text read as an integer, else as a real number, else
// 0), "BOOLEAN" a bool (the text is "true" in any case), any other type the text unchanged.
//
//   const OrderConfigValue held = OrderConfigValue::parse(config->configValue, config->valueType);
//   held.text();        // what is sent and what the field starts with: "5", "99.5", "true", "a"
//   held == other;      // numbers by value (5 == 5.0); a text never equals a number

#include <QString>

#include <variant>

namespace halvo {

class OrderConfigValue {
    using Held = std::variant<QString, bool, qint64, double>;

public:
    enum class Kind { Number, Boolean, Text };

    OrderConfigValue() = default;
    static OrderConfigValue ofBool(bool value)
    {
        return OrderConfigValue(Held(std::in_place_type<bool>, value));
    }
    static OrderConfigValue ofInteger(qint64 value)
    {
        return OrderConfigValue(Held(std::in_place_type<qint64>, value));
    }
    static OrderConfigValue ofReal(double value)
    {
        return OrderConfigValue(Held(std::in_place_type<double>, value));
    }
    static OrderConfigValue ofText(QString value)
    {
        return OrderConfigValue(Held(std::in_place_type<QString>, std::move(value)));
    }

    static Kind kindOf(const QString &valueType);
    // The value held for a loaded text of a value type.
    static OrderConfigValue parse(const QString &value, const QString &valueType);
    // A number typed into a numeric field: read as parse does; empty gives 0.
    static OrderConfigValue number(const QString &typed);

    bool isBool() const { return std::holds_alternative<bool>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool toBool() const { return isBool() && std::get<bool>(m_value); }

    // The text form: "true"/"false", decimal digits, the shortest real with a point ("5.0"), the
    // text as it is.
    QString text() const;

    bool operator==(const OrderConfigValue &other) const;

private:
    explicit OrderConfigValue(Held value)
        : m_value(std::move(value))
    {
    }

    Held m_value;
};

} // namespace halvo
