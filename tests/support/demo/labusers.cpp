// The demo lab's staff (tests/fixtures/demo/lab-users.json): the user options, the paged search
// with its text, role and status filters and sort, and creating, updating and deleting a user.
// Changes are kept in the store for the rest of the run.

#include "demo/collection.h"
#include "demo/democontext.h"

#include <algorithm>

namespace halvo::test::demo {

namespace {

// Hands out a reference into the store, so a push_back, erase or assignment through it shows in
// later requests. Adding or erasing can move the users, so pointers into the list must not be used
// after either.
Json &staff(DemoContext &ctx)
{
    return ctx.store("lab-users").at("users");
}

std::string said(DemoContext &ctx, const char *key)
{
    return text(ctx.store("lab-users").at("messages"), key);
}

// The lab's staff as one list: the text within the name, e-mail or phone, the status and any of
// the roles; sorted by a field's text or by the first role.
const Collection &userSearch()
{
    static const Collection users{.filters
        = {containsText("queryString", {"name", "email", "phone"}), equals("status"), anyOf("roles")},
        .sorts = {byText("name"), byText("firstName"), byText("lastName"), byText("email"), byText("phone"),
            byText("status"),
            byKey("role",
                [](const Json &user) {
                    const Json roles = user.value("roles", Json::array());
                    // A user with several roles sorts by the first one listed. An empty list, or a
                    // value that is not a list, gives a null key.
                    return roles.is_array() && !roles.empty() ? roles.front() : Json();
                })},
        .pageSize = 15};
    return users;
}

// What a user body must hold; the refusal's message, or empty when it is good.
std::string problemOf(DemoContext &ctx, const Json &body, const std::string &self)
{
    // The object check comes first because value() throws on anything else. The e-mail may be left
    // out; a first name, a phone and at least one role may not.
    if (!body.is_object() || text(body, "firstName").empty() || text(body, "phone").empty()
        || !body.value("roles", Json()).is_array() || body.at("roles").empty())
        return said(ctx, "invalid");
    // Both sides are lowered, so "Asha@x" clashes with "asha@x". `self` lets a user keep their own
    // address on an update, and an empty e-mail skips the check, so several users can go without
    // one.
    const std::string email = lower(text(body, "email"));
    if (!email.empty())
        for (const Json &user : staff(ctx))
            if (text(user, "id") != self && lower(text(user, "email")) == email)
                return said(ctx, "emailTaken");
    return {};
}

// The stored form of a user body: the password is never kept or served.
Json userOf(const Json &body, const std::string &id, const std::string &status)
{
    // Call it after problemOf() has passed the body, since at("roles") throws when there are none.
    const std::string first = text(body, "firstName");
    const std::string last = text(body, "lastName");
    const std::string email = text(body, "email");
    // The record is built from scratch, so on an update whatever is not listed here is dropped
    // from the stored user. First "Asha" and last "Rao" give the name "Asha Rao"; without a last
    // name it is "Asha", with no trailing space.
    return {{"id", id}, {"name", last.empty() ? first : first + " " + last}, {"firstName", first},
        {"lastName", last}, {"email", email.empty() ? Json(nullptr) : Json(email)},
        {"phone", text(body, "phone")}, {"status", status}, {"roles", body.at("roles")},
        {"roleLabel", nullptr}};
}

Json *findUser(DemoContext &ctx, const std::string &id)
{
    // The pointer goes into the stored list and lasts until a user is added or erased.
    for (Json &user : staff(ctx))
        if (text(user, "id") == id)
            return &user;
    return nullptr;
}

std::string idOf(const RecordedRequest &request)
{
    return request.param(QStringLiteral("id")).toStdString();
}

} // namespace

void addLabUserRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", QStringLiteral("/user/data/v1/options/user"),
        [&ctx](const RecordedRequest &, FakeRoute &route) {
            route.reply(200, ctx.store("lab-users").at("options"));
        });
    ctx.guarded(
        "POST", ctx.endpoint("user", "getUsers"), [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json search = body(request);
            if (!search.is_object()) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            std::vector<const Json *> rows;
            // A search for another lab's id is answered with an empty page, not an error.
            if (text(search, "entityId") == text(ctx.store("lab-users"), "labId"))
                for (const Json &user : staff(ctx))
                    rows.push_back(&user);
            route.reply(200, envelope(searchPage(userSearch(), rows, search)));
        });
    ctx.guarded("POST", QStringLiteral("/user/v1/register/providerUser"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json sent = body(request);
            // The empty id matches no stored user, so the e-mail is checked against the whole
            // staff.
            const std::string problem = problemOf(ctx, sent, {});
            if (!problem.empty()) {
                // A refused field is answered with status 200 and the problem in the body; 400 is
                // for a body that is not an object.
                route.reply(200, refusal(problem));
                return;
            }
            // The empty id forces the first pass; then usr_new_1, usr_new_2 and so on are tried
            // until one is free. A number freed by a deletion is given out again.
            std::string id;
            for (int n = 1; id.empty() || findUser(ctx, id); ++n)
                id = "usr_new_" + std::to_string(n);
            // A status sent in the body is ignored: a new user starts as pending.
            Json user = userOf(sent, id, "PENDING_VERIFICATION");
            staff(ctx).push_back(user);
            route.reply(200, envelope(user, said(ctx, "created")));
        });
    ctx.guarded("PUT", ctx.endpoint("user", "updateProviderUser") + QStringLiteral("/{id}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string id = idOf(request);
            Json *user = findUser(ctx, id);
            if (!user) {
                route.reply(404, refusal(said(ctx, "notFound")));
                return;
            }
            const Json sent = body(request);
            // `user` stays valid here, as the check reads the list without changing it. The status
            // is later taken from the stored user, so an update cannot change it.
            const std::string problem = problemOf(ctx, sent, id);
            if (!problem.empty()) {
                route.reply(200, refusal(problem));
                return;
            }
            *user = userOf(sent, id, text(*user, "status"));
            route.reply(200, envelope(*user, said(ctx, "updated")));
        });
    ctx.guarded("DELETE", ctx.endpoint("user", "deleteProviderUser") + QStringLiteral("/{id}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string id = idOf(request);
            Json &all = staff(ctx);
            // erase() needs an iterator, which findUser() does not give.
            const auto it = std::find_if(all.begin(), all.end(), [&](const Json &u) {
                return text(u, "id") == id;
            });
            if (it == all.end()) {
                route.reply(404, refusal(said(ctx, "notFound")));
                return;
            }
            all.erase(it);
            route.reply(200, envelope(nullptr, said(ctx, "deleted")));
        });
}

} // namespace halvo::test::demo
