/*
 * Runs a fake HTTP backend answering from JSON fixtures, and issues and checks the signed tokens
 * of its sessions. The constructor loads the account and the signing key, then builds the shared
 * context and lets each group of routes register on it. A sign-in record carries an access and a
 * refresh token; on a later request the bearer header is taken apart again, verified and turned
 * back into the user's id. Fixtures are parsed once and handed out as copies, whereas the setters
 * at the end change the context's store and so need the context to exist.
 */
#include "demobackend.h"

#include <QDateTime>
#include <QDebug>
#include <QMessageAuthenticationCode>
#include <QUuid>

#include <map>
#include <stdexcept>

namespace halvo::test {

using Json = nlohmann::ordered_json;
using demo::text;

namespace {

// Written into each token as "iss" and required again when one is verified.
const char *const kIssuer = "halvo-devbackend";

// The URL-safe alphabet has no '.', so a token joined with dots splits back into exactly three
// parts.
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// HMAC-SHA256 in base64url. Qt's hash() takes the message first and the key second, the reverse of
// this function's order.
QByteArray sign(const QByteArray &key, const QByteArray &signedPart)
{
    return base64Url(QMessageAuthenticationCode::hash(signedPart, key, QCryptographicHash::Sha256));
}

// Gathers the differences of all bytes instead of stopping at the first, so that the time taken
// does not tell how much of a signature matched. Only a difference in length returns early.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

// The key is read from m_account, so the class must declare m_account before m_key: members are
// initialised in the order of declaration.
DemoBackend::DemoBackend(quint16 port, QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<FakeBackend>(port))
    , m_account(demoFixture(QStringLiteral("account.json")))
    , m_key(QByteArray::fromStdString(m_account.at("demoSigningKey").get<std::string>()))
{
    // Connections stay open between answers, as the platform's servers keep them.
    m_server->setKeepAlive(true);
    // Comes last because the context is given this object, the server and the account.
    addRoutes();
}

DemoBackend::~DemoBackend() = default;

qint64 DemoBackend::labOrderCount()
{
    return qint64(demoFixture(QStringLiteral("lab-orders.json")).at("orders").size()
        + demoFixture(QStringLiteral("order-history.json")).at("orders").size());
}

// Works on a copy, so the dating leaves the cached fixture as it was read. An unknown id throws
// rather than giving an empty settlement.
Json DemoBackend::runSettlement(const QString &id)
{
    Json settlements = demoFixture(QStringLiteral("settlements.json"));
    demo::dateForRun(settlements);
    for (const Json &settlement : settlements.at("settlements"))
        if (settlement.value("id", std::string()) == id.toStdString())
            return settlement;
    throw std::runtime_error("No demo settlement " + id.toStdString());
}

Json DemoBackend::demoFixture(const QString &name)
{
    return fixtureJson(QStringLiteral("demo/") + name);
}

Json DemoBackend::fixtureJson(const QString &relativePath)
{
    // The files do not change while the program runs: each is read once.
    static std::map<QString, Json> read;
    // Returned by value: a caller may change its copy without touching the cache.
    const auto known = read.find(relativePath);
    if (known != read.end())
        return known->second;
    const QByteArray bytes = readFixture(relativePath);
    // A text that does not parse is not stored, so the next call reads it again. The rethrown
    // error adds the path, which the parser's own message lacks.
    try {
        return read.emplace(relativePath, Json::parse(bytes.constBegin(), bytes.constEnd())).first->second;
    } catch (const Json::exception &e) {
        throw std::runtime_error("The fixture " + relativePath.toStdString() + " is not JSON: " + e.what());
    }
}

DemoAccount DemoBackend::account()
{
    const Json a = demoFixture(QStringLiteral("account.json"));
    const Json &provider = a.at("provider");
    const Json &lab = provider.at("labs").at(0);
    // Filled by position, and the values are all strings: a swapped pair would still compile. The
    // lab is the provider's first one.
    return {QString::fromStdString(a.at("username").get<std::string>()),
        QString::fromStdString(a.at("email").get<std::string>()),
        QString::fromStdString(a.at("demoPassword").get<std::string>()),
        QString::fromStdString(a.at("messages").at("badCredentials").get<std::string>()),
        QString::fromStdString(provider.at("id").get<std::string>()),
        QString::fromStdString(lab.at("id").get<std::string>()),
        QString::fromStdString(lab.at("name").get<std::string>())};
}

DemoAccount DemoBackend::staffAccount(const QString &username)
{
    const Json a = demoFixture(QStringLiteral("account.json"));
    const Json &lab = a.at("provider").at("labs").at(0);
    const Json staffs = demoFixture(QStringLiteral("staffdashboards.json"));
    for (const Json &staff : staffs.at("accounts")) {
        // The match is exact, case included, while staffUser() ignores case.
        if (QString::fromStdString(text(staff, "username")) != username)
            continue;
        return {username, QString::fromStdString(text(staff.at("user"), "email")),
            QString::fromStdString(text(staff, "demoPassword")),
            QString::fromStdString(a.at("messages").at("badCredentials").get<std::string>()),
            QString::fromStdString(a.at("provider").at("id").get<std::string>()),
            QString::fromStdString(lab.at("id").get<std::string>()),
            QString::fromStdString(lab.at("name").get<std::string>())};
    }
    throw std::runtime_error("No demo staff account " + username.toStdString());
}

QString DemoBackend::issueToken(const QByteArray &kind) const
{
    return issueToken(kind, m_account.at("user").at("id").get<std::string>());
}

QString DemoBackend::issueToken(const QByteArray &kind, const std::string &subject) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // A kind other than "refresh" gets the access lifetime. Both are turned into seconds: 15
    // minutes would be 900, 30 days 2592000.
    const qint64 lifetime = kind == "refresh" ? m_account.at("refreshTokenDays").get<qint64>() * 86400
                                              : m_account.at("accessTokenMinutes").get<qint64>() * 60;
    const Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    // The random "jti" keeps two tokens apart that the same user gets within one second.
    const Json payload = {{"iss", kIssuer}, {"sub", subject}, {"typ", kind.toStdString()}, {"iat", now},
        {"exp", now + lifetime}, {"jti", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}};
    const QByteArray signedPart = base64Url(QByteArray::fromStdString(header.dump())) + '.'
        + base64Url(QByteArray::fromStdString(payload.dump()));
    return QString::fromLatin1(signedPart + '.' + sign(m_key, signedPart));
}

std::optional<Json> DemoBackend::verifyToken(const QString &token, const QByteArray &kind) const
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    // The count is checked first, since at(2) needs three parts. The signature is worked out over
    // the first two parts as received, before anything in them is parsed.
    if (parts.size() != 3 || !sameBytes(sign(m_key, parts.at(0) + '.' + parts.at(1)), parts.at(2)))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromBase64(parts.at(1), QByteArray::Base64UrlEncoding);
    // The final false makes a parse failure return a discarded value instead of throwing;
    // is_object() then turns it away.
    const Json payload = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    // Comparing the kind keeps a refresh token from passing as an access token, as both are signed
    // with the same key.
    if (!payload.is_object() || text(payload, "iss") != kIssuer || text(payload, "typ") != kind.toStdString())
        return std::nullopt;
    // A token whose expiry equals the current second has already expired.
    const auto exp = payload.find("exp");
    if (exp == payload.end() || !exp->is_number_integer()
        || exp->get<qint64>() <= QDateTime::currentSecsSinceEpoch())
        return std::nullopt;
    return payload;
}

bool DemoBackend::authorised(const RecordedRequest &request) const
{
    return subject(request).has_value();
}

std::optional<std::string> DemoBackend::subject(const RecordedRequest &request) const
{
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer "))
        return std::nullopt;
    // 7 is the length of "Bearer ". Only an access token names a subject here.
    const std::optional<Json> payload = verifyToken(QString::fromLatin1(header.mid(7).trimmed()), "access");
    if (!payload)
        return std::nullopt;
    return text(*payload, "sub");
}

Json DemoBackend::signInRecord() const
{
    return signInRecord(m_account.at("user"));
}

Json DemoBackend::signInRecord(const Json &user) const
{
    const std::string subject = user.at("id").get<std::string>();
    Json record = Json::object();
    record["token"] = issueToken("access", subject).toStdString();
    record["type"] = user.value("type", Json("Bearer"));
    record["refreshToken"] = issueToken("refresh", subject).toStdString();
    // The type was set above, with "Bearer" as its default, so it is left out of the copy.
    for (const auto &[key, value] : user.items())
        if (key != "type")
            record[key] = value;
    // The capabilities of the user's role, as the capability service answers them.
    const Json capabilities = demoFixture(QStringLiteral("capabilities.json"));
    // Without a context the role is empty; an empty role or one the fixture does not list gets the
    // PROVIDER_ADMIN entry.
    const std::string role = m_context ? m_context->roleOf(subject) : std::string();
    record["capabilities"] = capabilities.value(role, capabilities.at("PROVIDER_ADMIN"));
    return record;
}

void DemoBackend::addRoutes()
{
    // Handlers keep a reference to this context (the tracking routes capture it), so it is a
    // member and not a local.
    m_context = std::make_unique<demo::DemoContext>(*this, *m_server, m_account);
    // The loop deduces one type for the whole list, so each function must have the same signature,
    // taking the context by reference.
    for (const auto add : {demo::addSessionRoutes, demo::addOrderListRoutes, demo::addOrderWorkflowRoutes,
             demo::addOrderAgentRoutes, demo::addAppointmentRoutes, demo::addLabRoutes, demo::addSignupRoutes,
             demo::addDashboardRoutes, demo::addSalesRoutes, demo::addCatalogueRoutes,
             demo::addBulkDiscountRoutes, demo::addBulkMappingRoutes, demo::addReleaseRoutes,
             demo::addSettingsRoutes, demo::addOrderSettingsRoutes, demo::addTrackingRoutes,
             demo::addRealtimeRoutes, demo::addPlacesRoutes, demo::addSettlementRoutes,
             demo::addLabDashboardRoutes, demo::addLabUserRoutes, demo::addPayoutAndDoctorRoutes,
             demo::addHolidayRoutes, demo::addOrderSheetRoutes, demo::addOrderReportRoutes,
             demo::addOrderSupportRoutes, demo::addOrderPaymentRoutes})
        add(*m_context);
    // Runs after the loop, once every group has registered its routes.
    m_context->checkRouteTable();
}

// Changes only the flag in this backend's store; the rest of the release data stays.
void DemoBackend::offerUpdates(bool offer)
{
    m_context->store("release")["offered"] = offer;
}

void DemoBackend::setTrackingStep(int milliseconds)
{
    m_context->store("tracking")["stepMilliseconds"] = milliseconds;
}

} // namespace halvo::test
