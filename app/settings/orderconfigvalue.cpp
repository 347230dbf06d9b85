/*
 * Turns the text of an order configuration entry into a typed value and back, and compares two
 * such values. The value type picks the reading; numeric text is tried as an integer before a
 * real, so whole numbers keep all their digits. No input is refused: unreadable numbers become 0
 * and unknown types stay text.
 */
#include "settings/orderconfigvalue.h"

#include "domain/numbertext.h"

namespace halvo {

OrderConfigValue::Kind OrderConfigValue::kindOf(const QString &valueType)
{
    if (valueType == u"NUMERIC" || valueType == u"AMOUNT" || valueType == u"FLOAT")
        return Kind::Number;
    if (valueType == u"BOOLEAN")
        return Kind::Boolean;
    return Kind::Text;
}

OrderConfigValue OrderConfigValue::parse(const QString &value, const QString &valueType)
{
    switch (kindOf(valueType)) {
    case Kind::Number:
        return number(value);
    case Kind::Boolean:
        return ofBool(value.toLower() == u"true");
    case Kind::Text:
        break;
    }
    return ofText(value);
}

OrderConfigValue OrderConfigValue::number(const QString &typed)
{
    // " 12 " gives the integer 12 and "99.5" the real 99.5. Whole digits too large for 64 bits
    // fail the first reading and go on to the decimal one.
    const QString text = typed.trimmed();
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok, 10);
    if (ok)
        return ofInteger(whole);
    if (const std::optional<double> real = readDecimal(text))
        return ofReal(*real);
    return ofInteger(0);
}

QString OrderConfigValue::text() const
{
    if (isBool())
        return toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (isInteger())
        return QString::number(std::get<qint64>(m_value));
    if (isReal())
        return shortestNumberText(std::get<double>(m_value));
    return std::get<QString>(m_value);
}

bool OrderConfigValue::operator==(const OrderConfigValue &other) const
{
    const auto numeric = [](const OrderConfigValue &v) {
        return v.isInteger() || v.isReal();
    };
    if (numeric(*this) && numeric(other)) {
        const auto asReal = [](const OrderConfigValue &v) {
            return v.isInteger() ? double(std::get<qint64>(v.m_value)) : std::get<double>(v.m_value);
        };
        // Two integers are compared as integers because a double cannot tell 9007199254740992 from
        // 9007199254740993.
        if (isInteger() && other.isInteger())
            return std::get<qint64>(m_value) == std::get<qint64>(other.m_value);
        return asReal(*this) == asReal(other);
    }
    // Variants holding different types are unequal, so true never equals 1.
    return m_value == other.m_value;
}

} // namespace halvo
