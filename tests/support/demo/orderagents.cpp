// The demo lab's field agents: the phlebotomists and field technicians among its active staff
// (lab-users.json, so staff added or changed during the run are offered too), served at the user
// service's two agent paths, and "ASSIGN_AGENT", which makes one of them the order's agent of
// that kind for the rest of the run (its last known position from tracking.json).

#include "demo/democontext.h"
#include "demo/orderbook.h"

#include <algorithm>

namespace halvo::test::demo {

namespace {

const char *const kPhlebotomist = "PHLEBOTOMIST";
const char *const kTechnician = "FIELD_TECHNICIAN";

bool hasRole(const Json &user, const char *role)
{
    const Json roles = user.value("roles", Json::array());
    return roles.is_array() && std::find(roles.begin(), roles.end(), Json(role)) != roles.end();
}

// The lab's active staff with the role.
Json agentsWith(DemoContext &ctx, const char *role)
{
    Json agents = Json::array();
    for (const Json &user : ctx.store("lab-users").at("users"))
        if (text(user, "status") == "ACTIVE" && hasRole(user, role))
            agents.push_back(user);
    return agents;
}

void serveAgents(DemoContext &ctx, const char *operation, const char *role)
{
    ctx.guarded("GET", ctx.endpoint("user", operation) + QStringLiteral("/{labId}"),
        [&ctx, role](const RecordedRequest &request, FakeRoute &route) {
            Json options = Json::array();
            if (request.param(QStringLiteral("labId")).toStdString() == text(ctx.store("lab-users"), "labId"))
                for (const Json &user : agentsWith(ctx, role))
                    options.push_back({{"label", user.at("name")}, {"value", user.at("id")}});
            route.reply(200, options);
        });
}

} // namespace

void addOrderAgentRoutes(DemoContext &ctx)
{
    serveAgents(ctx, "getPhlebotomists", kPhlebotomist);
    serveAgents(ctx, "getTechnicians", kTechnician);

    ctx.orders().onEvent("ASSIGN_AGENT",
        [&ctx](Json &order, const Json &sent, std::string &next) -> std::optional<std::string> {
            const std::string type = text(sent, "agentType");
            const bool phlebotomist = type == "PHLEBOTOMIST" || type == "HOME_COLLECTION";
            const std::string id = text(sent, "agentId");
            const Json agents = agentsWith(ctx, phlebotomist ? kPhlebotomist : kTechnician);
            const auto agent = std::find_if(agents.begin(), agents.end(), [&id](const Json &user) {
                return text(user, "id") == id;
            });
            if (id.empty() || agent == agents.end())
                return std::string(phlebotomist ? "This user is not an active phlebotomist of the lab"
                                                : "This user is not an active field technician of the lab");
            const char *role = phlebotomist ? "phlebotomist" : "technician";
            const Json positions = ctx.store("tracking").value("agents", Json::object());
            order[phlebotomist ? "technician" : "phlebotomist"] = nullptr;
            order[role] = {{"id", agent->at("id")}, {"name", agent->at("name")},
                {"phone", "+91" + text(*agent, "phone")},
                {"location", positions.value(text(*agent, "id"), Json())}};
            next = phlebotomist ? "PHLEBOTOMIST_ASSIGNED" : "TECHNICIAN_ASSIGNED";
            return std::nullopt;
        });
}

} // namespace halvo::test::demo
