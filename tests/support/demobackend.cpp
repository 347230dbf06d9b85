#include "demobackend.h"

#include <QDateTime>
#include <QDebug>
#include <QMessageAuthenticationCode>
#include <QUuid>

#include <stdexcept>

namespace halvo::test {

using Json = nlohmann::ordered_json;

namespace {

const char *const kIssuer = "halvo-devbackend";

Json envelope(const Json &data, const std::string &message = "OK")
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

Json refusal(const std::string &message)
{
    return {{"success", false}, {"message", message}, {"data", nullptr}};
}

std::string text(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray sign(const QByteArray &key, const QByteArray &signedPart)
{
    return base64Url(QMessageAuthenticationCode::hash(signedPart, key, QCryptographicHash::Sha256));
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// A service's path in the endpoint table: base without a trailing "/", then the sub-path.
QString endpoint(const Json &config, const char *service, const char *operation = nullptr)
{
    const Json &entry = config.at("endpoints").at(service);
    QString path = QString::fromStdString(entry.value("serviceEndpoint", std::string()));
    if (path.endsWith(u'/'))
        path.chop(1);
    if (operation)
        path += QString::fromStdString(entry.at("endpoints").at(operation).get<std::string>());
    if (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

DemoBackend::DemoBackend(quint16 port, QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<FakeBackend>(port))
    , m_account(demoFixture(QStringLiteral("account.json")))
    , m_key(QByteArray::fromStdString(m_account.at("demoSigningKey").get<std::string>()))
{
    addRoutes();
}

DemoBackend::~DemoBackend() = default;

Json DemoBackend::demoFixture(const QString &name)
{
    const QByteArray bytes = readFixture(QStringLiteral("demo/") + name);
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::exception &e) {
        throw std::runtime_error("The demo fixture " + name.toStdString() + " is not JSON: " + e.what());
    }
}

DemoAccount DemoBackend::account()
{
    const Json a = demoFixture(QStringLiteral("account.json"));
    const Json &provider = a.at("provider");
    const Json &lab = provider.at("labs").at(0);
    return {QString::fromStdString(a.at("username").get<std::string>()),
        QString::fromStdString(a.at("email").get<std::string>()),
        QString::fromStdString(a.at("demoPassword").get<std::string>()),
        QString::fromStdString(a.at("messages").at("badCredentials").get<std::string>()),
        QString::fromStdString(provider.at("id").get<std::string>()),
        QString::fromStdString(lab.at("id").get<std::string>()),
        QString::fromStdString(lab.at("name").get<std::string>())};
}

QString DemoBackend::issueToken(const QByteArray &kind) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 lifetime = kind == "refresh" ? m_account.at("refreshTokenDays").get<qint64>() * 86400
                                              : m_account.at("accessTokenMinutes").get<qint64>() * 60;
    const Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const Json payload = {{"iss", kIssuer}, {"sub", m_account.at("user").at("id")},
        {"typ", kind.toStdString()}, {"iat", now}, {"exp", now + lifetime},
        {"jti", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}};
    const QByteArray signedPart = base64Url(QByteArray::fromStdString(header.dump())) + '.'
        + base64Url(QByteArray::fromStdString(payload.dump()));
    return QString::fromLatin1(signedPart + '.' + sign(m_key, signedPart));
}

std::optional<Json> DemoBackend::verifyToken(const QString &token, const QByteArray &kind) const
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 3 || !sameBytes(sign(m_key, parts.at(0) + '.' + parts.at(1)), parts.at(2)))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromBase64(parts.at(1), QByteArray::Base64UrlEncoding);
    const Json payload = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!payload.is_object() || text(payload, "iss") != kIssuer || text(payload, "typ") != kind.toStdString())
        return std::nullopt;
    const auto exp = payload.find("exp");
    if (exp == payload.end() || !exp->is_number_integer()
        || exp->get<qint64>() <= QDateTime::currentSecsSinceEpoch())
        return std::nullopt;
    return payload;
}

bool DemoBackend::authorised(const RecordedRequest &request) const
{
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer "))
        return false;
    return verifyToken(QString::fromLatin1(header.mid(7).trimmed()), "access").has_value();
}

// The sign-in record: the fixture's user with fresh tokens and the demo capabilities.
Json DemoBackend::signInRecord() const
{
    const Json &user = m_account.at("user");
    Json record = Json::object();
    record["token"] = issueToken("access").toStdString();
    record["type"] = user.at("type");
    record["refreshToken"] = issueToken("refresh").toStdString();
    for (const auto &[key, value] : user.items())
        if (key != "type")
            record[key] = value;
    record["capabilities"] = demoFixture(QStringLiteral("capabilities.json"));
    return record;
}

void DemoBackend::addRoutes()
{
    const Json messages = m_account.at("messages");
    const auto message = [messages](const char *key) {
        return messages.at(key).get<std::string>();
    };
    const QString user = QString::fromStdString(m_account.at("username").get<std::string>());
    const QString email = QString::fromStdString(m_account.at("email").get<std::string>());
    const std::string password = m_account.at("demoPassword").get<std::string>();

    m_server->on("POST", QStringLiteral("/user/auth/v1/signin"))
        .replyWith([this, message, user, email, password](const RecordedRequest &request, FakeRoute &route) {
            const Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
            if (!body.is_object()) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            const QString name = QString::fromStdString(text(body, "username")).trimmed();
            const bool known = name.compare(user, Qt::CaseInsensitive) == 0
                || name.compare(email, Qt::CaseInsensitive) == 0;
            if (!known || text(body, "password") != password) {
                qInfo().noquote() << "Sign-in refused for"
                                  << (name.isEmpty() ? QStringLiteral("(no name)") : name);
                route.reply(200, refusal(message("badCredentials")));
                return;
            }
            if (text(body, "scope") != "PROVIDER") {
                route.reply(200, refusal(message("badScope")));
                return;
            }
            qInfo().noquote() << "Signed in" << name;
            route.reply(200, envelope(signInRecord(), message("signedIn")));
        });

    m_server->on("POST", QStringLiteral("/user/auth/v1/refresh-token"))
        .replyWith([this, message](const RecordedRequest &request, FakeRoute &route) {
            const Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
            const QString token
                = body.is_object() ? QString::fromStdString(text(body, "refreshToken")) : QString();
            if (!verifyToken(token, "refresh")) {
                route.reply(200, refusal(message("badRefreshToken")));
                return;
            }
            route.reply(200, envelope(signInRecord(), message("refreshed")));
        });

    // Everything else wants the session's bearer token.
    const auto guarded = [this, message](const QByteArray &method, const QString &path,
                             std::function<void(const RecordedRequest &, FakeRoute &)> answer) {
        m_server->on(method, path)
            .replyWith([this, message, answer = std::move(answer)](
                           const RecordedRequest &request, FakeRoute &route) {
                if (!authorised(request)) {
                    qInfo().noquote() << "No valid session for" << request.method << request.path;
                    route.reply(401, refusal(message("unauthorized")));
                    return;
                }
                answer(request, route);
            });
    };
    const auto serve = [guarded](const QByteArray &method, const QString &path, const Json &answer) {
        guarded(method, path, [answer](const RecordedRequest &, FakeRoute &route) {
            route.reply(200, answer);
        });
    };

    serve("POST", QStringLiteral("/user/auth/v1/logout"), envelope(nullptr, message("signedOut")));

    const Json config = demoFixture(QStringLiteral("appconfig.json"));
    serve("GET", QStringLiteral("/user/app-config/v1/PROVIDER"), envelope(config));
    serve("GET", QStringLiteral("/user/v1/capabilities"),
        envelope(demoFixture(QStringLiteral("capabilities.json"))));
    serve("GET", QStringLiteral("/order/ui-config/v1/LAB_ORDER"),
        envelope(demoFixture(QStringLiteral("laborderuiconfig.json"))));

    // The user's descriptor, or one entity's: the items of that entity alone.
    const Json access = demoFixture(QStringLiteral("access.json"));
    guarded("GET", QStringLiteral("/user/v1/access"),
        [access, message](const RecordedRequest &request, FakeRoute &route) {
            const std::string entityId
                = request.query.queryItemValue(QStringLiteral("entityId")).toStdString();
            if (entityId.empty()) {
                route.reply(200, envelope(access));
                return;
            }
            Json items = Json::array();
            for (const Json &item : access.at("navigation"))
                if (item.value("entityId", Json()) == entityId)
                    items.push_back(item);
            if (items.empty()) {
                route.reply(403, refusal(message("notFound")));
                return;
            }
            route.reply(200,
                envelope({{"landingRoute", items.front().at("route")}, {"verticals", access.at("verticals")},
                    {"navigation", items}}));
        });

    const Json orders = demoFixture(QStringLiteral("orders.json"));
    const auto orderFixture = [](const Json &name) {
        const QByteArray bytes = readFixture(QString::fromStdString(name.get<std::string>()));
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    };
    serve("POST", endpoint(config, "labOrder") + QStringLiteral("/orders"),
        envelope(orderFixture(orders.at("list"))));
    const QString getOrder = endpoint(config, "labOrder", "getOrder");
    const QString labId = QString::fromStdString(orders.at("labId").get<std::string>());
    for (const auto &[id, file] : orders.at("orders").items())
        serve(
            "GET", getOrder + u'/' + labId + u'/' + QString::fromStdString(id), envelope(orderFixture(file)));
}

} // namespace halvo::test
