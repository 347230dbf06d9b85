// Signing in (the demo account and the accounts registered during the run) and out, the token's
// renewal, the signed-in user's password change, and what the application loads after sign-in:
// its configuration, the capabilities, the access descriptors and the lab-order display
// configuration.

#include "backend/helpers/validationhelper.h"
#include "demo/democontext.h"
#include "demobackend.h"

#include <QDebug>

#include <algorithm>

namespace halvo::test::demo {

namespace {

// The navigation items of a role (each item names the roles it is for), without that list.
Json itemsFor(const Json &items, const std::string &role)
{
    // Items keep their order. One without a "roles" list matches no role and is left out.
    Json out = Json::array();
    // Each item is taken by value, so erasing its "roles" below leaves the caller's list whole.
    for (Json item : items) {
        const Json roles = item.value("roles", Json::array());
        if (std::find(roles.begin(), roles.end(), Json(role)) == roles.end())
            continue;
        item.erase("roles");
        out.push_back(item);
    }
    return out;
}

} // namespace

// Registers the routes once, while most handlers look up the stores again at each request, so that
// a changed password or a new account counts from the next call. Sign-in, renewal and password
// change tell three kinds of account apart in the same order: registered during the run, staff,
// and the demo account as the remaining case. Most refusals are sent with status 200 and a refusal
// body; 400 is kept for a body that is not a JSON object, and 403 for an entity without items.
void addSessionRoutes(DemoContext &ctx)
{
    const Json &account = ctx.account();
    // The demo account's two names are copied into the sign-in handler here and stay fixed for the
    // run, unlike its password.
    const QString user = QString::fromStdString(account.at("username").get<std::string>());
    const QString email = QString::fromStdString(account.at("email").get<std::string>());

    // The demo password lives in the run's copy of the account, which a password change replaces.
    ctx.server()
        .on("POST", QStringLiteral("/user/auth/v1/signin"))
        .replyWith([&ctx, user, email](const RecordedRequest &request, FakeRoute &route) {
            const Json json = body(request);
            if (!json.is_object()) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            const QString name = QString::fromStdString(text(json, "username")).trimmed();
            // Either name of the demo account will do, in upper or lower case and with spaces
            // around it.
            const bool known = name.compare(user, Qt::CaseInsensitive) == 0
                || name.compare(email, Qt::CaseInsensitive) == 0;
            // The demo names come first: when one matches, neither other lookup runs. Staff are
            // tried only when no registered account was found. Both lookups take the password as
            // well, so a record they return needs no further check below.
            const Json *registered = known ? nullptr : registeredUser(ctx, name, text(json, "password"));
            const Json *staff = known || registered ? nullptr : staffUser(ctx, name, text(json, "password"));
            // Only the demo account's password is compared here. An unknown name and a wrong demo
            // password get the same answer.
            if (!registered && !staff
                && (!known || text(json, "password") != text(ctx.store("account"), "demoPassword"))) {
                qInfo().noquote() << "Sign-in refused for"
                                  << (name.isEmpty() ? QStringLiteral("(no name)") : name);
                route.reply(200, refusal(ctx.message("badCredentials")));
                return;
            }
            // The scope is looked at only after the credentials, so a request wrong in both gets
            // the credentials message.
            if (text(json, "scope") != "PROVIDER") {
                route.reply(200, refusal(ctx.message("badScope")));
                return;
            }
            qInfo().noquote() << "Signed in" << name;
            // Without an argument the record is the demo account's.
            const Json record = registered ? ctx.backend().signInRecord(*registered)
                : staff                    ? ctx.backend().signInRecord(*staff)
                                           : ctx.backend().signInRecord();
            route.reply(200, envelope(record, ctx.message("signedIn")));
        });

    ctx.server()
        .on("POST", QStringLiteral("/user/auth/v1/refresh-token"))
        .replyWith([&ctx](const RecordedRequest &request, FakeRoute &route) {
            const QString token = QString::fromStdString(text(body(request), "refreshToken"));
            // The token must verify as a "refresh" token; an access token is not accepted in its
            // place.
            const std::optional<Json> payload = ctx.backend().verifyToken(token, "refresh");
            // A token that fails leaves the subject empty. The lookups still run with it, but the
            // missing payload alone is enough for the refusal below.
            const std::string subject = payload ? text(*payload, "sub") : std::string();
            const Json *registered = registeredUserById(ctx, subject);
            const Json *staff = staffUserById(ctx, subject);
            // A valid token is not sufficient: its subject must still be a registered user, a
            // staff user or the demo user's id.
            if (!payload || (!registered && !staff && subject != text(ctx.account().at("user"), "id"))) {
                route.reply(200, refusal(ctx.message("badRefreshToken")));
                return;
            }
            const Json record = registered ? ctx.backend().signInRecord(*registered)
                : staff                    ? ctx.backend().signInRecord(*staff)
                                           : ctx.backend().signInRecord();
            route.reply(200, envelope(record, ctx.message("refreshed")));
        });

    // The reply is built once, when the routes are registered, and so are those of the
    // configuration and the lab-order display below.
    ctx.serve("POST", QStringLiteral("/user/auth/v1/logout"), envelope(nullptr, ctx.message("signedOut")));

    // The signed-in user's new password: one that passes the password rule replaces the demo
    // password (or a registered account's) for the rest of the run. Neither password is ever
    // logged.
    ctx.guarded("POST", QStringLiteral("/user/auth/v1/update-password-authenticated"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json json = body(request);
            if (!json.is_object()) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            if (text(json, "scope") != "PROVIDER") {
                route.reply(200, refusal(ctx.message("badScope")));
                return;
            }
            // The password is taken exactly as sent, without the trimming that sign-in gives the
            // name.
            const QString chosen = QString::fromStdString(text(json, "password"));
            // The validator returns the text of the broken rule, which becomes the reply, or
            // nothing when the password passes. Nothing has been stored by then, so a refused
            // password leaves the old one in force.
            if (const std::optional<QString> broken = ValidationHelper::validatePassword(chosen)) {
                route.reply(200, refusal(broken->toStdString()));
                return;
            }
            const std::optional<std::string> subject = ctx.backend().subject(request);
            if (subject && registeredUserById(ctx, *subject)) {
                setRegisteredPassword(ctx, *subject, chosen.toStdString());
                qInfo().noquote() << "Password changed for" << QString::fromStdString(*subject);
            } else if (subject && staffUserById(ctx, *subject)) {
                setStaffPassword(ctx, *subject, chosen.toStdString());
                qInfo().noquote() << "Password changed for" << QString::fromStdString(*subject);
            } else {
                // This is the field the sign-in handler compares with, so the next sign-in needs
                // the new password.
                ctx.store("account")["demoPassword"] = chosen.toStdString();
                qInfo().noquote() << "Password changed for the demo account";
            }
            route.reply(200, envelope(nullptr, ctx.message("passwordChanged")));
        });
    ctx.serve("GET", QStringLiteral("/user/app-config/v1/PROVIDER"), envelope(ctx.config()));
    ctx.guarded("GET", QStringLiteral("/user/v1/capabilities"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string role = ctx.roleOf(ctx.backend().subject(request));
            // The lookup with at throws for a missing key, so the "capabilities" store needs an
            // entry for every role that roleOf can return.
            route.reply(200, envelope(ctx.store("capabilities").at(role)));
        });
    ctx.serve("GET", QStringLiteral("/order/ui-config/v1/LAB_ORDER"),
        envelope(DemoBackend::demoFixture(QStringLiteral("laborderuiconfig.json"))));

    // The user's descriptor, or one entity's: the items of that entity alone.
    ctx.guarded(
        "GET", QStringLiteral("/user/v1/access"), [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string entityId
                = request.query.queryItemValue(QStringLiteral("entityId")).toStdString();
            const std::optional<std::string> subject = ctx.backend().subject(request);
            // Each role sees its own items.
            Json access = ctx.store("access");
            access["navigation"] = itemsFor(access.at("navigation"), ctx.roleOf(subject));
            if (subject && registeredUserById(ctx, *subject)) {
                // A newly registered provider has no lab yet: the items of no entity.
                Json items = Json::array();
                for (const Json &item : access.at("navigation"))
                    if (item.value("entityId", Json()).is_null())
                        items.push_back(item);
                // Any entity asked for is refused here, even one that has items for the user's
                // role.
                if (!entityId.empty()) {
                    route.reply(403, refusal(ctx.message("notFound")));
                    return;
                }
                route.reply(200,
                    envelope({{"landingRoute", "/dashboard"}, {"verticals", access.at("verticals")},
                        {"navigation", items}}));
                return;
            }
            // Without an entity the whole descriptor goes out, with its own landing route and only
            // the navigation narrowed to the role.
            if (entityId.empty()) {
                route.reply(200, envelope(access));
                return;
            }
            Json items = Json::array();
            // Items of no entity never match, since null does not equal a string. With items of
            // null, "A" and "A", asking for "A" gives the last two, and the first of those
            // supplies the landing route.
            for (const Json &item : access.at("navigation"))
                if (item.value("entityId", Json()) == entityId)
                    items.push_back(item);
            // This must come before the reply, which reads the first item and would have none to
            // read in an empty list.
            if (items.empty()) {
                route.reply(403, refusal(ctx.message("notFound")));
                return;
            }
            route.reply(200,
                envelope({{"landingRoute", items.front().at("route")}, {"verticals", access.at("verticals")},
                    {"navigation", items}}));
        });
}

} // namespace halvo::test::demo
