// Registering a provider account and verifying its e-mail address and mobile number with codes,
// and recovering a forgotten password with a code. Accounts live in the run's "registrations"
// document: the sign-in user, a salted hash of the password and the pending verifications with
// their attempt and resend counts; the demo account keeps its pending verifications in the run's
// "account" document. The code that every verification accepts is the "demoVerificationCode" of
// account.json (a demo value, never logged). A new password is taken only for an account that
// accepted a reset code during the run.

#include "backend/helpers/validationhelper.h"
#include "demo/democontext.h"
#include "demobackend.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QUuid>

#include <algorithm>

namespace halvo::test::demo {

namespace {

const char *const kRegister = "/user/v1/register/provider";
const char *const kPending = "/user/auth/v1/pending-verifications";
const char *const kVerify = "/user/auth/v1/verify-security-code";
const char *const kSend = "/user/auth/v1/send-security-code";
const char *const kModes = "/user/auth/v1/verification-modes";
const char *const kValidate = "/user/auth/v1/validate-principle";
const char *const kUpdate = "/user/auth/v1/update-password";
// The two kinds of verification, as stored in a pending record and as named by requests. They are
// compared exactly, so case matters.
const char *const kSignup = "SIGNUP";
const char *const kReset = "PASSWORD_RESET";

// The salt goes in front of the password and the digest is kept as hex text. Storing and checking
// both come through here, so a change of order or encoding makes the hashes already stored
// useless.
std::string passwordHash(const std::string &salt, const std::string &password)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(salt + password), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// For fields where surrounding spaces carry no meaning. Passwords are read with text() instead, so
// their spaces count.
std::string trimmed(const Json &body, const char *key)
{
    return QString::fromStdString(text(body, key)).trimmed().toStdString();
}

bool sameText(const std::string &a, const std::string &b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The reference leads into the run's own document, so changes through it last. Pointers to single
// accounts taken from this array can be invalidated when a registration appends to it.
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

// The demo account's username counts as taken too, not only its e-mail address, and letter case
// makes no difference.
bool emailTaken(DemoContext &ctx, const std::string &email)
{
    if (sameText(email, text(ctx.account(), "email")) || sameText(email, text(ctx.account(), "username")))
        return true;
    for (const Json &account : accounts(ctx))
        if (sameText(email, text(account.at("user"), "email")))
            return true;
    return false;
}

// Builds a pending verification with full counts of attempts and resends, and uses up the next id.
// The counter is shared by all accounts, the demo account included, so with the counter at 7 the
// record gets id 7 and the next one 8.
Json verification(DemoContext &ctx, const char *label, const char *mode, const char *typeLabel = "Sign Up",
    const char *type = kSignup)
{
    Json &store = ctx.store("registrations");
    const qint64 id = store.at("nextVerificationId").get<qint64>();
    store["nextVerificationId"] = id + 1;
    return {{"id", id}, {"verificationMode", {{"label", label}, {"value", mode}}},
        {"verificationType", {{"label", typeLabel}, {"value", type}}}, {"editable", false},
        {"attemptExceeded", false}, {"nextAttempt", nullptr},
        {"remainingAttempt", ctx.account().at("verificationAttempts")},
        {"remainingResendAttempt", ctx.account().at("verificationResends")}};
}

// A request without a user id must not pass for the demo account, hence the check for an empty id.
bool isDemoAccount(DemoContext &ctx, const std::string &id)
{
    return !id.empty() && id == text(ctx.account().at("user"), "id");
}

// What holds the pending verifications of an account: a registered account, or the run's copy of
// the demo account; null for an unknown id.
Json *holderOf(DemoContext &ctx, const std::string &id)
{
    if (Json *account = accountById(ctx, id))
        return account;
    if (!isDemoAccount(ctx, id))
        return nullptr;
    // The demo account gets its list on first use, so that callers can rely on "verifications"
    // being there, as it is for an account made by registerProvider().
    Json &demo = ctx.store("account");
    if (!demo.contains("verifications"))
        demo["verifications"] = Json::array();
    return &demo;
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
    // The two failures have different messages: no account at all, or an account without such a
    // verification. After a null the route has already been answered, so the caller must return
    // without replying.
    Json *pending = account ? pendingOf(*account, body) : nullptr;
    if (!pending)
        route.reply(200, refusal(ctx.message(account ? "noPending" : "notFound")));
    return pending;
}

// A body that is not an object is answered with 400. The other refusals use status 200 and carry
// the reason in the body, so a client has to read the body to tell them from success.
void registerProvider(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const Json json = body(request);
    if (!json.is_object()) {
        route.reply(400, refusal("Malformed request"));
        return;
    }
    const std::string email = trimmed(json, "email");
    const std::string password = text(json, "password");
    // The last name and the company name may be missing. A password of spaces alone passes this
    // check, because it is not trimmed.
    if (trimmed(json, "firstName").empty() || email.empty() || trimmed(json, "phone").empty()
        || password.empty()) {
        route.reply(200, refusal(ctx.message("badRegistration")));
        return;
    }
    if (emailTaken(ctx, email)) {
        route.reply(200, refusal(ctx.message("emailTaken")));
        return;
    }
    // The Id128 form has no braces or hyphens, so the first 12 characters are all hex digits.
    const std::string id
        = "usr_" + QUuid::createUuid().toString(QUuid::Id128).left(12).toLower().toStdString();
    const std::string first = trimmed(json, "firstName");
    const std::string last = trimmed(json, "lastName");
    // The status stays PENDING_VERIFICATION until verifyCode() has removed the account's last
    // sign-up verification. Without a last name, the full name is the first name alone, with no
    // trailing space.
    const Json user = {{"type", "Bearer"}, {"id", id}, {"name", last.empty() ? first : first + " " + last},
        {"firstName", first}, {"lastName", last}, {"email", email}, {"phone", trimmed(json, "phone")},
        {"companyName", trimmed(json, "companyName")}, {"authorities", {"ROLE_PROVIDER_ADMIN"}},
        {"roles", {"PROVIDER_ADMIN"}}, {"entity", nullptr}, {"entityId", nullptr},
        {"status", "PENDING_VERIFICATION"}, {"layout", nullptr}};
    // Each account has its own salt, so two accounts with the same password store different
    // hashes.
    const std::string salt = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // The password itself is not stored, only its salt and hash. The list is evaluated from left
    // to right, so the e-mail verification gets the lower id of the two.
    accounts(ctx).push_back(
        {{"user", user}, {"passwordSalt", salt}, {"passwordHash", passwordHash(salt, password)},
            {"verifications", {verification(ctx, "Email", "EMAIL"), verification(ctx, "Mobile", "MOBILE")}}});
    qInfo().noquote() << "Registered account" << QString::fromStdString(id);
    // The answer is made from the user part alone, which keeps the salt and hash out of it. "type"
    // is dropped from this copy and stays in the stored user.
    Json answer = user;
    answer.erase("type");
    route.reply(200, envelope(answer, ctx.message("registered")));
}

// The answer is a bare array without an envelope. Unlike the code routes, an unknown user gets a
// 404 here, while a type with nothing pending gets an empty list.
void listPending(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const std::string id = request.query.queryItemValue(QStringLiteral("userId")).toStdString();
    const std::string type = request.query.queryItemValue(QStringLiteral("verificationType")).toStdString();
    Json *holder = holderOf(ctx, id);
    if (!holder) {
        route.reply(404, refusal(ctx.message("notFound")));
        return;
    }
    Json list = Json::array();
    for (const Json &v : holder->at("verifications"))
        if (v.at("verificationType").at("value") == type)
            list.push_back(v);
    route.reply(200, list);
}

void verifyCode(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const Json json = body(request);
    Json *account = holderOf(ctx, text(json, "userId"));
    Json *pending = pendingOrRefuse(ctx, account, json, route);
    if (!pending)
        return;
    // This comes before the code is compared, so even the right code is refused once the attempts
    // are used up.
    if (pending->at("attemptExceeded").get<bool>()) {
        route.reply(200, refusal(ctx.message("locked")));
        return;
    }
    if (text(json, "code") != text(ctx.account(), "demoVerificationCode")) {
        // With 3 attempts left, three wrong codes leave 2, 1 and 0, and the third sets
        // attemptExceeded. That third try is still answered as a wrong code; the next one is told
        // that the verification is locked.
        const qint64 left = std::max<qint64>(0, pending->at("remainingAttempt").get<qint64>() - 1);
        (*pending)["remainingAttempt"] = left;
        (*pending)["attemptExceeded"] = left == 0;
        route.reply(200, refusal(ctx.message("codeRefused")));
        return;
    }
    // pending points into this list, and erasing moves the later elements down, so it must not be
    // used after the loop. The code below reads what it needs from the request instead.
    Json &list = account->at("verifications");
    const Json id = pending->at("id");
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->at("id") == id) {
            list.erase(it);
            break;
        }
    }
    const std::string userId = text(json, "userId");
    qInfo().noquote() << "Verified" << QString::fromStdString(text(json, "verificationMode")) << "of"
                      << QString::fromStdString(userId);
    // Accepting a reset code only marks the account; updatePassword() looks for that mark before
    // it takes a new password.
    if (text(json, "verificationType") == kReset) {
        (*account)["resetAccepted"] = true;
    } else if (account->contains("user")) {
        // The e-mail address and the mobile number may be verified in either order. After the
        // first, the other is still in the list and the status stays; after the second none is
        // left and the account becomes active.
        const bool signupLeft = std::any_of(list.begin(), list.end(), [](const Json &v) {
            return v.at("verificationType").at("value") == kSignup;
        });
        if (!signupLeft)
            account->at("user")["status"] = "ACTIVE";
    }
    route.reply(200, envelope(nullptr, ctx.message("codeVerified")));
}

// No code goes out from here: the request only uses up one resend. Attempts are not restored.
void sendCode(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const Json json = body(request);
    Json *pending = pendingOrRefuse(ctx, holderOf(ctx, text(json, "userId")), json, route);
    if (!pending)
        return;
    const qint64 resends = pending->at("remainingResendAttempt").get<qint64>();
    if (pending->at("attemptExceeded").get<bool>() || resends <= 0) {
        // When the verification is locked and also has no resends left, the message about the
        // resends is given.
        route.reply(200, refusal(ctx.message(resends <= 0 ? "noResends" : "locked")));
        return;
    }
    (*pending)["remainingResendAttempt"] = resends - 1;
    route.reply(200, envelope(nullptr, ctx.message("codeSent")));
}

// Drops signs, spaces and hyphens, so "+00 12345-67890" becomes "001234567890".
std::string digitsOf(const std::string &value)
{
    std::string digits;
    for (char c : value)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// Whether a sign-in user is the one an e-mail address or a ten-digit mobile number names.
bool names(const Json &user, const std::string &principle, const std::string &mode)
{
    // Any other mode is taken as a mobile number, so the caller has to check the mode first.
    if (mode == "EMAIL")
        return sameText(principle, text(user, "email"));
    const std::string phone = digitsOf(text(user, "phone"));
    // The last ten digits are compared, so a country prefix in the stored number does not matter:
    // in "001234567890" the comparison starts at position 2. The length of phone must be checked
    // first, because size() - 10 would wrap around for a shorter number and compare() would throw.
    return principle.size() == 10 && digitsOf(principle) == principle && phone.size() >= 10
        && phone.compare(phone.size() - 10, 10, principle) == 0;
}

// A reset code for the account that the e-mail address or mobile number names; its id is the
// answer.
void validatePrinciple(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const Json json = body(request);
    if (!json.is_object()) {
        route.reply(400, refusal("Malformed request"));
        return;
    }
    const std::string mode = text(json, "verificationMode");
    // Sign-up verifications cannot be opened here, only password resets of the provider scope.
    if (text(json, "scope") != "PROVIDER" || text(json, "verificationType") != kReset
        || (mode != "EMAIL" && mode != "MOBILE")) {
        route.reply(200, refusal(ctx.message("badMode")));
        return;
    }
    const std::string principle = trimmed(json, "principle");
    std::string id;
    if (names(ctx.account().at("user"), principle, mode)) {
        id = text(ctx.account().at("user"), "id");
    } else {
        // Registration refuses a repeated e-mail address but not a repeated mobile number. The
        // loop runs to its end, so of several accounts with the same number the last in the list
        // is chosen.
        for (const Json &account : accounts(ctx))
            if (names(account.at("user"), principle, mode))
                id = text(account.at("user"), "id");
    }
    // When nobody matched, the id is still empty and the lookup is expected to give null, which
    // leads to the refusal below.
    Json *holder = holderOf(ctx, id);
    if (!holder) {
        route.reply(200, refusal(ctx.message("unknownPrinciple")));
        return;
    }
    // One reset code at a time: a new request replaces the pending one with fresh counts.
    Json &list = holder->at("verifications");
    // erase() returns the iterator after the removed element, so the loop steps forward itself
    // only when it keeps one. Sign-up verifications stay in the list.
    for (auto it = list.begin(); it != list.end();)
        it = it->at("verificationType").at("value") == kReset ? list.erase(it) : it + 1;
    // Clearing resetAccepted afterwards means that a code accepted earlier does not count for this
    // new reset.
    list.push_back(
        verification(ctx, mode == "EMAIL" ? "Email" : "Mobile", mode.c_str(), "Password Reset", kReset));
    (*holder)["resetAccepted"] = false;
    qInfo().noquote() << "Reset code opened for" << QString::fromStdString(id);
    // The client needs this id as the userId of the code check and of the password update that
    // follow.
    route.reply(200, envelope(id, ctx.message("resetCodeSent")));
}

// The new password of an account that accepted a reset code during the run (never logged).
void updatePassword(DemoContext &ctx, const RecordedRequest &request, FakeRoute &route)
{
    const Json json = body(request);
    if (!json.is_object()) {
        route.reply(400, refusal("Malformed request"));
        return;
    }
    const std::string id = text(json, "userId");
    Json *holder = holderOf(ctx, id);
    // The null check must come first, since the next test reads the holder. The default of false
    // covers accounts that have not asked for a reset, and all three failures share one message.
    if (!holder || !holder->value("resetAccepted", false) || text(json, "scope") != "PROVIDER") {
        route.reply(200, refusal(ctx.message("resetNotVerified")));
        return;
    }
    const QString chosen = QString::fromStdString(text(json, "password"));
    // The broken rule's text is the answer. resetAccepted stays set, so the user can try another
    // password without a new code.
    if (const std::optional<QString> broken = ValidationHelper::validatePassword(chosen)) {
        route.reply(200, refusal(broken->toStdString()));
        return;
    }
    // The demo account's password goes into the run's copy as "demoPassword", while a registered
    // account gets a new salt and hash. The mark is cleared after either, so one accepted code
    // allows one change.
    if (isDemoAccount(ctx, id))
        (*holder)["demoPassword"] = chosen.toStdString();
    else
        setRegisteredPassword(ctx, id, chosen.toStdString());
    (*holder)["resetAccepted"] = false;
    qInfo().noquote() << "Password reset for" << QString::fromStdString(id);
    route.reply(200, envelope(nullptr, ctx.message("passwordReset")));
}

} // namespace

// The e-mail address is compared without regard to case, the password exactly through its hash.
// The status is not looked at, so an account still waiting for verification is returned too.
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

// Gives the user part only, without salt, hash or verifications, or null for an id that is not
// registered. The pointer leads into the stored accounts, so it should not be kept across a
// registration.
const Json *registeredUserById(DemoContext &ctx, const std::string &id)
{
    const Json *account = accountById(ctx, id);
    return account ? &account->at("user") : nullptr;
}

// The salt is replaced along with the hash, so choosing the same password again still gives a
// different hash. An unknown id changes nothing and is not reported.
void setRegisteredPassword(DemoContext &ctx, const std::string &id, const std::string &password)
{
    if (Json *account = accountById(ctx, id)) {
        const std::string salt = QUuid::createUuid().toString(QUuid::Id128).toStdString();
        (*account)["passwordSalt"] = salt;
        (*account)["passwordHash"] = passwordHash(salt, password);
    }
}

// Registration, recovery and the code routes need no session: the account has none before it
// signs in, and the verification page works from the stored record alone.
void addSignupRoutes(DemoContext &ctx)
{
    // Turns a handler that takes the context into the two-argument form the server calls. The
    // function pointer is copied into the inner lambda because the parameter ends with this call;
    // the context is held by reference and must outlive the routes.
    const auto route = [&ctx](void (*answer)(DemoContext &, const RecordedRequest &, FakeRoute &)) {
        return [&ctx, answer](const RecordedRequest &request, FakeRoute &out) {
            answer(ctx, request, out);
        };
    };
    ctx.server().on("POST", QString::fromLatin1(kRegister)).replyWith(route(registerProvider));
    ctx.server().on("GET", QString::fromLatin1(kPending)).replyWith(route(listPending));
    ctx.server().on("POST", QString::fromLatin1(kVerify)).replyWith(route(verifyCode));
    ctx.server().on("POST", QString::fromLatin1(kSend)).replyWith(route(sendCode));
    // A fixed answer that depends on neither the account nor the request. Its two values are the
    // modes that validatePrinciple() accepts.
    ctx.server()
        .on("GET", QString::fromLatin1(kModes))
        .reply(200,
            Json::array(
                {{{"label", "Email"}, {"value", "EMAIL"}}, {{"label", "Mobile"}, {"value", "MOBILE"}}}));
    ctx.server().on("POST", QString::fromLatin1(kValidate)).replyWith(route(validatePrinciple));
    ctx.server().on("POST", QString::fromLatin1(kUpdate)).replyWith(route(updatePassword));
}

} // namespace halvo::test::demo
