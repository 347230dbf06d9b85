#pragma once

// What the actions card reads from an action's payload, and the path segments it builds.

#include "domain/jsonvalues.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <optional>

namespace halvo::OrderActionPayload {

// A sheet's payload as QML hands it (an object, an optional object, or nothing) and back.
inline std::optional<JsonObject> fromVariant(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<JsonObject>())
        return value.value<JsonObject>();
    if (value.metaType() == QMetaType::fromType<std::optional<JsonObject>>())
        return value.value<std::optional<JsonObject>>();
    return std::nullopt;
}
inline QVariant toVariant(const std::optional<JsonObject> &payload)
{
    return payload ? QVariant::fromValue(*payload) : QVariant();
}

// A text member of the payload; absent when missing, null, not text or empty.
inline std::optional<QString> textOf(const JsonObject &payload, const char *key)
{
    const Json &value = payload.value(key);
    if (!value.is_string() || value.get<std::string>().empty())
        return std::nullopt;
    return QString::fromStdString(value.get<std::string>());
}

// A number member, or a text that reads as one.
inline std::optional<double> numberOf(const JsonObject &payload, const char *key)
{
    const Json &value = payload.value(key);
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double number = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// One path segment, percent-encoded.
inline QString segment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace halvo::OrderActionPayload
