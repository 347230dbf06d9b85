// Registering a provider account and verifying its e-mail address and mobile number with codes.
// Accounts live in the run's "registrations" document: the sign-in user, a salted hash of the
// password and the pending verifications with their attempt and resend counts. The code that
// every verification accepts is the "demoVerificationCode" of account.json (a demo value, never
// logged).

#include "demo/democontext.h"
#include "demobackend.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QUuid>

namespace halvo::test::demo {

namespace {

const char *const kRegister = "/user/v1/register/provider";
const char *const kPending = "/user/auth/v1/pending-verifications";
const char *const kVerify = "/user/auth/v1/verify-security-code";
const char *const kSend = "/user/auth/v1/send-security-code";

std::string passwordHash(const std::string &salt, const std::string &password)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(salt + password), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string trimmed(const Json &body, const char *key)
{
    return QString::fromStdString(text(body, key)).trimmed().toStdString();
}

bool sameText(const std::string &a, const std::string &b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

Json &accounts(DemoContext &ctx)
{
    return ctx.store("registrations").at("accounts");
}

Json *accountById(DemoContext &ctx, const std::string &id)
{
    for (Json &account : accounts(ctx))
        if (account.at("user").at("id") == id)
            return &account;
    return nullptr;
}

bool emailTaken(DemoContext &ctx, const std::string &email)
{
    if (sameText(email, text(ctx.account(), "email")) || sameText(email, text(ctx.account(), "username")))
        return true;
    for (const Json &account : accounts(ctx))
        if (sameText(email, text(account.at("user"), "email")))
            return true;
    return false;
}

Json verification(DemoContext &ctx, const char *label, const char *mode)
{
    Json &store = ctx.store("registrations");
    const qint64 id = store.at("nextVerificationId").get<qint64>();
    store["nextVerificationId"] = id + 1;
    return {{"id", id}, {"verificationMode", {{"label", label}, {"value", mode}}},
        {"verificationType", {{"label", "Sign Up"}, {"value", "SIGNUP"}}}, {"editable", false},
        {"attemptExceeded", false}, {"nextAttempt", nullptr},
        {"remainingAttempt", ctx.account().at("verificationAttempts")},
        {"remainingResendAttempt", ctx.account().at("verificationResends")}};
}

// The account's pending verification of the request's mode and type, or null.
Json *pendingOf(Json &account, const Json &body)
{
    for (Json &v : account.at("verifications"))
        if (v.at("verificationMode").at("value") == text(body, "verificationMode")
            && v.at("verificationType").at("value") == text(body, "verificationType"))
            return &v;
    return nullptr;
}

// The pending verification a code request names, or null after refusing the request.
Json *pendingOrRefuse(DemoContext &ctx, Json *account, const Json &body, FakeRoute &route)
{
    Json *pending = account ? pendingOf(*account, body) : nullptr;
    if (!pending)
        route.reply(200, refusal(ctx.message(account ? "noPending" : "notFound")));
    return pending;
}

void registerProvider(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const Json json = body(request);
    if (!json.is_object()) {
        route.reply(400, refusal("Malformed request"));
        return;
    }
    const std::string email = trimmed(json, "email");
    const std::string password = text(json, "password");
    if (trimmed(json, "firstName").empty() || email.empty() || trimmed(json, "phone").empty()
        || password.empty()) {
        route.reply(200, refusal(ctx.message("badRegistration")));
        return;
    }
    if (emailTaken(ctx, email)) {
        route.reply(200, refusal(ctx.message("emailTaken")));
        return;
    }
    const std::string id
        = "usr_" + QUuid::createUuid().toString(QUuid::Id128).left(12).toLower().toStdString();
    const std::string first = trimmed(json, "firstName");
    const std::string last = trimmed(json, "lastName");
    const Json user = {{"type", "Bearer"}, {"id", id}, {"name", last.empty() ? first : first + " " + last},
        {"firstName", first}, {"lastName", last}, {"email", email}, {"phone", trimmed(json, "phone")},
        {"companyName", trimmed(json, "companyName")}, {"authorities", {"ROLE_PROVIDER_ADMIN"}},
        {"roles", {"PROVIDER_ADMIN"}}, {"entity", nullptr}, {"entityId", nullptr},
        {"status", "PENDING_VERIFICATION"}, {"layout", nullptr}};
    const std::string salt = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    accounts(ctx).push_back(
        {{"user", user}, {"passwordSalt", salt}, {"passwordHash", passwordHash(salt, password)},
            {"verifications", {verification(ctx, "Email", "EMAIL"), verification(ctx, "Mobile", "MOBILE")}}});
    qInfo().noquote() << "Registered account" << QString::fromStdString(id);
    Json answer = user;
    answer.erase("type");
    route.reply(200, envelope(answer, ctx.message("registered")));
}

void listPending(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const std::string id = request.query.queryItemValue(QStringLiteral("userId")).toStdString();
    const std::string type = request.query.queryItemValue(QStringLiteral("verificationType")).toStdString();
    Json list = Json::array();
    if (Json *account = accountById(ctx, id)) {
        for (const Json &v : account->at("verifications"))
            if (v.at("verificationType").at("value") == type)
                list.push_back(v);
    } else if (id != text(ctx.account().at("user"), "id")) {
        route.reply(404, refusal(ctx.message("notFound")));
        return;
    }
    route.reply(200, list);
}

void verifyCode(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const Json json = body(request);
    Json *account = accountById(ctx, text(json, "userId"));
    Json *pending = pendingOrRefuse(ctx, account, json, route);
    if (!pending)
        return;
    if (pending->at("attemptExceeded").get<bool>()) {
        route.reply(200, refusal(ctx.message("locked")));
        return;
    }
    if (text(json, "code") != text(ctx.account(), "demoVerificationCode")) {
        const qint64 left = std::max<qint64>(0, pending->at("remainingAttempt").get<qint64>() - 1);
        (*pending)["remainingAttempt"] = left;
        (*pending)["attemptExceeded"] = left == 0;
        route.reply(200, refusal(ctx.message("codeRefused")));
        return;
    }
    Json &list = account->at("verifications");
    const Json id = pending->at("id");
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->at("id") == id) {
            list.erase(it);
            break;
        }
    }
    Json &user = account->at("user");
    qInfo().noquote() << "Verified" << QString::fromStdString(text(json, "verificationMode")) << "of"
                      << QString::fromStdString(text(user, "id"));
    if (list.empty())
        user["status"] = "ACTIVE";
    route.reply(200, envelope(nullptr, ctx.message("codeVerified")));
}

void sendCode(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const Json json = body(request);
    Json *pending = pendingOrRefuse(ctx, accountById(ctx, text(json, "userId")), json, route);
    if (!pending)
        return;
    const qint64 resends = pending->at("remainingResendAttempt").get<qint64>();
    if (pending->at("attemptExceeded").get<bool>() || resends <= 0) {
        route.reply(200, refusal(ctx.message(resends <= 0 ? "noResends" : "locked")));
        return;
    }
    (*pending)["remainingResendAttempt"] = resends - 1;
    route.reply(200, envelope(nullptr, ctx.message("codeSent")));
}

} // namespace

const Json *registeredUser(DemoContext &ctx, const QString &email, const std::string &password)
{
    for (const Json &account : accounts(ctx)) {
        const Json &user = account.at("user");
        if (QString::fromStdString(text(user, "email")).compare(email, Qt::CaseInsensitive) == 0
            && passwordHash(text(account, "passwordSalt"), password) == text(account, "passwordHash"))
            return &user;
    }
    return nullptr;
}

const Json *registeredUserById(DemoContext &ctx, const std::string &id)
{
    const Json *account = accountById(ctx, id);
    return account ? &account->at("user") : nullptr;
}

void setRegisteredPassword(DemoContext &ctx, const std::string &id, const std::string &password)
{
    if (Json *account = accountById(ctx, id)) {
        const std::string salt = QUuid::createUuid().toString(QUuid::Id128).toStdString();
        (*account)["passwordSalt"] = salt;
        (*account)["passwordHash"] = passwordHash(salt, password);
    }
}

// Registration and the code routes need no session: the account has none before it signs in,
// and the verification page works from the stored record alone.
void addSignupRoutes(DemoContext &ctx)
{
    const auto route = [&ctx](void (*answer)(DemoContext &, const RecordedRequest &, FakeRoute &)) {
        return [&ctx, answer](const RecordedRequest &request, FakeRoute &out) {
            answer(ctx, request, out);
        };
    };
    ctx.server().on("POST", QString::fromLatin1(kRegister)).replyWith(route(registerProvider));
    ctx.server().on("GET", QString::fromLatin1(kPending)).replyWith(route(listPending));
    ctx.server().on("POST", QString::fromLatin1(kVerify)).replyWith(route(verifyCode));
    ctx.server().on("POST", QString::fromLatin1(kSend)).replyWith(route(sendCode));
}

} // namespace halvo::test::demo
