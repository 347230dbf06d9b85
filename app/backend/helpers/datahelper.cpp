/*
 * Gives display lookups and a local check of a token's expiry. Order statuses are matched to
 * palette colours through a hash built once. The token check takes the middle of three
 * dot-separated parts, decodes it to JSON, reads "exp" and compares it with the clock. A true
 * answer says only that the payload is readable and its expiry lies ahead; the signature part is
 * not looked at.
 */
#include "backend/helpers/datahelper.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace halvo {

namespace {

// Material Design palette: shade 500, and A200 of Deep Orange.
constexpr auto blueGrey500 = "#607D8B";
constexpr auto amber500 = "#FFC107";
constexpr auto deepOrangeA200 = "#FF6E40";
constexpr auto lightBlue500 = "#03A9F4";
constexpr auto orange500 = "#FF9800";
constexpr auto green500 = "#4CAF50";
constexpr auto teal500 = "#009688";
constexpr auto purple500 = "#9C27B0";
constexpr auto cyan500 = "#00BCD4";
constexpr auto lightGreen500 = "#8BC34A";
constexpr auto grey500 = "#9E9E9E";

const QHash<QString, QString> &statusColors()
{
    // The table groups statuses by colour to keep it readable; the lambda turns it round into
    // status to colour, once, at the first call.
    static const QHash<QString, QString> colors = [] {
        const std::pair<const char *, QStringList> table[] = {
            {blueGrey500, {"INITIATED", "PLACED"}},
            {amber500, {"PENDING_PAYMENT", "REPORT_PENDING"}},
            {deepOrangeA200, {"PAYMENT_FAILED", "CANCELLED", "ARCHIVED", "FAILED"}},
            {lightBlue500,
                {"PENDING_SLOT_SELECTION", "SLOT_SELECTED", "PENDING_PROVIDER_CONFIRMATION",
                    "PROVIDER_CONFIRMED"}},
            {orange500,
                {"PENDING_PHLEBOTOMIST_ASSIGNMENT", "PHLEBOTOMIST_ASSIGNED", "PENDING_TECHNICIAN_ASSIGNMENT",
                    "TECHNICIAN_ASSIGNED"}},
            {green500,
                {"OUT_FOR_SERVICE", "SERVICE_IN_PROGRESS", "OUT_FOR_SAMPLE_COLLECTION", "SAMPLE_COLLECTED"}},
            {teal500, {"SERVICE_COMPLETED", "SAMPLE_RECEIVED", "SAMPLE_RECEIVED_AT_LAB"}},
            {purple500,
                {"PROCESSING_IN_PROGRESS", "INVESTIGATION_IN_PROGRESS", "QUALITY_CHECK",
                    "REPORT_PARTIALLY_GENERATED", "PARTIAL_REPORT_GENERATED"}},
            {cyan500, {"REPORT_GENERATED", "REPORT_COLLECTED", "COMPLETED"}},
            {lightGreen500, {"REPORT_REVIEWED", "REPORT_DELIVERED"}},
        };
        QHash<QString, QString> out;
        for (const auto &[color, statuses] : table) {
            for (const QString &status : statuses) {
                out.insert(status, QString::fromLatin1(color));
            }
        }
        return out;
    }();
    return colors;
}

// The expiry in milliseconds since the epoch, or the reason there is none. The reasons never
// quote the token.
std::optional<qint64> expiryOf(const QString &payloadPart, QString *error)
{
    QByteArray base64 = payloadPart.toLatin1();
    // Four base64 characters carry three bytes, so one left over holds six bits, less than a byte,
    // and no padding can complete it.
    if (base64.size() % 4 == 1) {
        *error = QStringLiteral("invalid base64url length");
        return std::nullopt;
    }
    // JWT parts come without padding, so it is added here: a part of 10 characters gets two "=" to
    // reach 12.
    while (base64.size() % 4 != 0) {
        base64 += '=';
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        base64, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    // An "=" in the part as received is refused too; only the loop above may add padding.
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok
        || payloadPart.contains(QLatin1Char('='))) {
        *error = QStringLiteral("invalid base64url");
        return std::nullopt;
    }
    // Stateless, so a character cut off at the end counts as an error instead of waiting for more
    // input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The call yields a lazy result, and converting it to QString is what runs the decoder.
    // Without this otherwise unused variable, hasError() would have nothing to report.
    [[maybe_unused]] const QString text = utf8(decoded.decoded);
    if (utf8.hasError()) {
        *error = QStringLiteral("the payload is not UTF-8");
        return std::nullopt;
    }
    // The false turns exceptions off; text that is not JSON comes back as a discarded value,
    // tested next.
    const auto payload = nlohmann::ordered_json::parse(decoded.decoded.toStdString(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) {
        *error = QStringLiteral("the payload is not a JSON object");
        return std::nullopt;
    }
    const auto member = payload.find("exp");
    // True for signed and unsigned whole numbers; 1.5 or a quoted "1700000000" is refused.
    if (member == payload.end() || !member->is_number_integer()) {
        *error = QStringLiteral("\"exp\" is missing or not a whole number");
        return std::nullopt;
    }
    // The widest instant a date-time holds: 100,000,000 days either side of the epoch.
    constexpr qint64 maxSeconds = 8'640'000'000'000LL;
    qint64 seconds = 0;
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        // A large unsigned value may not fit qint64, so anything above the limit becomes
        // maxSeconds + 1, which the range test below refuses.
        seconds = value > std::uint64_t(maxSeconds) ? maxSeconds + 1 : qint64(value);
    } else {
        seconds = member->get<std::int64_t>();
    }
    if (seconds > maxSeconds || seconds < -maxSeconds) {
        *error = QStringLiteral("\"exp\" is out of range");
        return std::nullopt;
    }
    // The range test keeps this product within 8,640,000,000,000,000 either way, so it cannot
    // overflow. An "exp" of 1700000000 gives 1700000000000.
    return seconds * 1000;
}

} // namespace

List<Option> DataHelper::parseOptions(const List<EntityOption> &collections, const QString &name)
{
    return optionsNamed(collections, name);
}

QString DataHelper::getLabOrderStatusColor(const QString &status)
{
    // The lookup is case-sensitive; a status outside the table, an empty one included, gets grey.
    return statusColors().value(status, QString::fromLatin1(grey500));
}

bool DataHelper::isValidToken(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    // split keeps empty parts, so "a..c" passes this count and fails later, because an empty
    // payload is not JSON.
    if (parts.size() != 3) {
        qInfo() << "Invalid JWT format";
        return false;
    }
    QString error;
    const auto expiry = expiryOf(parts[1], &error);
    if (!expiry) {
        qInfo().noquote() << "Error decoding token:" << error;
        return false;
    }
    // Strictly later and without leeway: a token that expires in this very millisecond is already
    // invalid.
    return *expiry > QDateTime::currentMSecsSinceEpoch();
}

} // namespace halvo
