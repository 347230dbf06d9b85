#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace halvo::logmask {

// What a secret is replaced with in a log line.
inline constexpr const char *kMask = "********";

// True for the members whose values never reach a log line.
bool isSecretMember(const std::string &name);

// A copy of the value with every secret member, at any depth, masked.
nlohmann::ordered_json maskJson(const nlohmann::ordered_json &value);

// The text form of a body for a log line: JSON with secrets masked, or, when it is not JSON,
// the text with anything that looks like a secret member masked.
QString bodyText(const QByteArray &body);
QString jsonText(const nlohmann::ordered_json &value);

// The text form of a header list, "Authorization" (any case) masked.
QString headersText(const QList<QPair<QByteArray, QByteArray>> &headers);

// A URL or path with the values of secret query parameters masked.
QString urlText(const QString &url);

} // namespace halvo::logmask
