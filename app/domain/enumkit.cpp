/*
 * Turns a list of C-string rows into lookup tables, then finds a row by wire string or by name
 * with a linear scan. Rows keep their entry order, so the position returned can be cast straight
 * to the enumerator.
 */
#include "domain/enumkit.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace halvo {

EnumTable::EnumTable(const char *typeName, std::initializer_list<EnumEntry> entries)
    : typeName_(QString::fromUtf8(typeName))
{
    QStringList wires;
    for (const EnumEntry &e : entries) {
        Value v;
        v.name = QString::fromUtf8(e.name);
        // A null wire takes the name, so {"SELF"} is sent and matched as "SELF".
        v.wire = QString::fromUtf8(e.wire ? e.wire : e.name);
        v.title = e.title ? QString::fromUtf8(e.title) : QString();
        v.colorToken = e.colorToken ? QString::fromUtf8(e.colorToken) : QString();
        v.text = typeName_ + QLatin1Char('.') + v.name;
        // Kept in UTF-8 so that decode compares it with the JSON string without conversion.
        v.wireUtf8 = v.wire.toStdString();
        wires << v.wire;
        values_.push_back(std::move(v));
    }
    supported_ = wires.join(QStringLiteral(", "));
}

int EnumTable::decode(const Json &value) const
{
    if (value.is_null())
        throw JsonReadError(JsonReadError::Kind::Decoding,
            QStringLiteral("A value must be provided. Supported values: ") + supported_);
    // Numbers, booleans, arrays and objects skip the scan and reach the same throw as an unknown
    // string.
    if (value.is_string()) {
        const std::string &s = value.get_ref<const std::string &>();
        for (std::size_t i = 0; i < values_.size(); ++i)
            if (values_[i].wireUtf8 == s)
                return int(i);
    }
    throw JsonReadError(JsonReadError::Kind::Decoding,
        QLatin1Char('`') + jsonText(value) + QStringLiteral("` is not one of the supported values: ")
            + supported_);
}

int EnumTable::indexOfName(QStringView name) const
{
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (values_[i].name == name)
            return int(i);
    return -1;
}

} // namespace halvo
