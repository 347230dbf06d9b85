/*
 * Turns JSON values, bodies, headers and URLs into log text with secret values replaced by kMask.
 * A body that parses as JSON goes through jsonText and maskJson, while other bodies and URLs are
 * masked by patterns. Those patterns and isSecretMember draw on the same list, kSecretMembers, so
 * a new entry there reaches both ways.
 */
#include "backend/helpers/logmask.h"

#include <QRegularExpression>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <array>

namespace halvo::logmask {

namespace {

using json = nlohmann::ordered_json;

// Sign-in secrets, and the numbers of a payout account.
constexpr std::array<const char *, 8> kSecretMembers{
    "password", "otp", "code", "token", "refreshToken", "accountNumber", "bankResponseAccount", "upiId"};

// "password|otp|...": the secret members as alternatives of a pattern.
QString secretAlternatives()
{
    // The names enter the patterns unescaped, so an entry with a regular expression metacharacter
    // would need escaping here.
    QStringList names;
    for (const char *secret : kSecretMembers)
        names << QString::fromLatin1(secret);
    return names.join(u'|');
}

} // namespace

bool isSecretMember(const std::string &name)
{
    for (const char *secret : kSecretMembers)
        if (name == secret)
            return true;
    return false;
}

json maskJson(const json &value)
{
    if (value.is_object()) {
        json copy = json::object();
        // A secret member is masked whole, even an object or array, but null stays null:
        // {"otp":null,"user":{"token":"x"}} gives {"otp":null,"user":{"token":"********"}}.
        for (const auto &[key, member] : value.items())
            copy[key] = isSecretMember(key) && !member.is_null() ? json(kMask) : maskJson(member);
        return copy;
    }
    if (value.is_array()) {
        json copy = json::array();
        for (const auto &element : value)
            copy.push_back(maskJson(element));
        return copy;
    }
    return value;
}

QString jsonText(const json &value)
{
    // Invalid UTF-8 becomes a replacement character; with the default handler dump() would throw
    // out of a log call.
    return QString::fromStdString(maskJson(value).dump(-1, ' ', false, json::error_handler_t::replace));
}

QString bodyText(const QByteArray &body)
{
    if (body.isEmpty())
        return QString();
    const json parsed = json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (!parsed.is_discarded())
        return jsonText(parsed);
    // Not JSON (an HTML page, a cut-off body): mask anything shaped like "member": "value".
    static const QRegularExpression secret(QStringLiteral("(\"(?:") + secretAlternatives()
        + QStringLiteral(")\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"?|[^,}\\s]+)"));
    QString text = QString::fromUtf8(body);
    // Group 1 keeps the name and colon, so "code": 123 becomes "code": "********". The closing
    // quote is optional in the pattern, so a string cut off midway matches too.
    text.replace(secret, QStringLiteral("\\1\"%1\"").arg(QLatin1String(kMask)));
    return text;
}

QString headersText(const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QStringList entries;
    for (const auto &[name, value] : headers) {
        const bool secret = name.compare("authorization", Qt::CaseInsensitive) == 0;
        entries << QString::fromLatin1(name) + QLatin1String(": ")
                + (secret ? QString::fromLatin1(kMask) : QString::fromUtf8(value));
    }
    return u'{' + entries.join(QLatin1String(", ")) + u'}';
}

QString urlText(const QString &url)
{
    // The name must follow ? or &, and the value ends at & or #: /a?otp=12&x=1 gives
    // /a?otp=********&x=1.
    static const QRegularExpression secret(
        QStringLiteral("([?&](?:") + secretAlternatives() + QStringLiteral(")=)[^&#]*"));
    QString text = url;
    text.replace(secret, QStringLiteral("\\1%1").arg(QLatin1String(kMask)));
    return text;
}

} // namespace halvo::logmask
