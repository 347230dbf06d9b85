// The dashboard of each lab as the demo account sees it (tests/fixtures/demo/labdashboards.json):
// a lab administrator's figures worked out from the run's orders of that lab (as workflow events
// left them, a tile a stage), its tests (the catalogue with the lab's mappings, as its test list
// holds them), its settlements (worked out from the same orders) and its team; the same order and
// test figures for the lab's assistant; a pathologist's pending work for the Koramangala lab; and
// data of no known kind for the Whitefield lab. The header block comes from the
// lab record of the run, its logo with this backend's address.

#include "demo/democontext.h"
#include "demo/ledger.h"
#include "demo/orderbook.h"
#include "demobackend.h"

#include <QDateTime>

#include <algorithm>
#include <map>

namespace halvo::test::demo {

namespace {

QString isoAgo(double hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(-qint64(hours * 3600)).toString(Qt::ISODate);
}

std::string iso(double hoursAgo)
{
    return isoAgo(hoursAgo).toStdString();
}

std::string joined(const Json &address)
{
    std::string out;
    for (const char *key : {"address1", "address2", "city"}) {
        const std::string part = text(address, key);
        if (part.empty())
            continue;
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

Json labInfoOf(DemoContext &ctx, const Json &lab)
{
    const Json address = lab.value("address", Json());
    const std::string logo = text(lab, "logoPath");
    Json logoUrl;
    if (!logo.empty())
        logoUrl = logo.front() == '/' ? ctx.server().baseUrl().toStdString() + logo : logo;
    return {{"email", text(lab, "email")}, {"phone", text(lab, "phone")},
        {"address", address.is_object() ? joined(address) : std::string()},
        {"city", address.is_object() ? text(address, "city") : std::string()},
        {"state", address.is_object() ? text(address, "state") : std::string()},
        {"status", text(lab, "status")}, {"logoUrl", logoUrl}};
}

// One order of the lab as the figures need it.
struct OrderFacts {
    std::string id;
    std::string patient;
    std::string status;
    std::string stage;
    double total = 0;
    bool urgent = false;
    std::string createdAt;
};

// The lab's orders as the order book holds them (with what workflow events changed).
std::vector<OrderFacts> ordersOf(DemoContext &ctx, const std::string &labId)
{
    std::vector<OrderFacts> out;
    for (const Json &order : ctx.orders().orders())
        if (text(order, "labId") == labId)
            out.push_back({text(order, "id"), text(order.value("patient", Json::object()), "name"),
                text(order, "status"), text(order, "stage"), order.value("total", 0.0),
                order.value("slaBreached", false), text(order, "createdAt")});
    return out;
}

std::string withLab(std::string route, const std::string &labId)
{
    const std::string mark = "{labId}";
    for (std::size_t at = route.find(mark); at != std::string::npos; at = route.find(mark))
        route.replace(at, mark.size(), labId);
    return route;
}

Json adminData(DemoContext &ctx, const Json &fixture, const std::string &labId)
{
    const std::vector<OrderFacts> orders = ordersOf(ctx, labId);

    // Each stage's tile counts what the list it opens shows, by the one table of stages.
    Json orderTiles = Json::array();
    for (const StageCount &stage : stageCounts(ctx, labId))
        orderTiles.push_back(
            {{"id", "stage_" + text(*stage.stage, "stage")}, {"title", stage.stage->at("label")},
                {"count", stage.count}, {"subtitle", stage.count == 1 ? "order" : "orders"},
                {"colorToken", stage.stage->at("colorToken")}, {"iconName", stage.stage->at("iconName")},
                {"link", stage.link}});

    // The lab's tests as its test list holds them: the whole catalogue with the lab's mappings,
    // and a tile for each part of it that the list opens on.
    const std::string testsRoute = "/labs/" + labId + "/tests";
    Json testTiles = Json::array();
    for (const Json &tile : fixture.at("testTiles")) {
        const std::string link = testsRoute + text(tile, "query");
        const qint64 count = countTests(ctx, link);
        testTiles.push_back({{"id", tile.at("id")}, {"title", tile.at("title")}, {"count", count},
            {"subtitle", count == 1 ? "test" : "tests"}, {"colorToken", tile.at("colorToken")},
            {"iconName", tile.at("iconName")}, {"link", link}});
    }

    // What the lab's orders brought in, and what its settlements with the platform still owe or
    // have settled: each settlement's amount is worked out from the lab's orders of its week.
    double revenue = 0;
    for (const Json &order : ctx.orders().orders())
        if (text(order, "labId") == labId)
            revenue += revenueOf(order);
    double pending = 0;
    double completed = 0;
    for (const Json &settlement : labSettlements(ctx, labId)) {
        const std::string status = text(settlement, "status");
        const double amount = settlement.value("absoluteSettlementAmount", 0.0);
        if (status == "PENDING" || status == "PROCESSING")
            pending += amount;
        else if (status == "COMPLETED")
            completed += amount;
    }

    // The team as the lab's user list holds it: every user once, each role with its users.
    const Json &members = ctx.store("lab-users").at("users");
    const qint64 users = qint64(members.size());
    qint64 inactive = 0;
    std::map<std::string, qint64> byRole;
    std::map<std::string, std::string> roleLabels;
    for (const Json &user : members) {
        inactive += text(user, "status") == "ACTIVE" ? 0 : 1;
        for (const Json &role : user.value("roles", Json::array()))
            if (role.is_string()) {
                ++byRole[role.get<std::string>()];
                roleLabels.emplace(role.get<std::string>(), text(user, "roleLabel"));
            }
    }
    Json team = {{"roles", Json::array()}};
    const auto teamRole = [&](Json role, const std::string &slug) {
        role["count"] = byRole[slug];
        role["link"] = "/labs/" + labId + "/users";
        team["roles"].push_back(role);
        byRole.erase(slug);
    };
    for (const Json &role :
        fixture.at("team").value("lab_3f9a", Json::object()).value("roles", Json::array()))
        if (byRole.count(text(role, "slug")))
            teamRole(role, text(role, "slug"));
    for (const auto &[slug, label] : std::map<std::string, std::string>(roleLabels))
        if (byRole.count(slug))
            teamRole({{"id", "role_" + lower(slug)}, {"name", label + "s"}, {"slug", slug},
                         {"colorToken", "INFO"}, {"iconName", "user"}, {"description", label}},
                slug);

    std::vector<OrderFacts> recent = orders;
    std::stable_sort(recent.begin(), recent.end(), [](const OrderFacts &a, const OrderFacts &b) {
        return a.createdAt > b.createdAt;
    });
    Json recentOrders = Json::array();
    for (std::size_t i = 0; i < recent.size() && i < fixture.value("recentOrders", 5u); ++i) {
        const OrderFacts &order = recent.at(i);
        recentOrders.push_back({{"id", order.id}, {"orderNumber", order.id}, {"patientName", order.patient},
            {"orderDate", order.createdAt}, {"status", order.status}, {"stage", order.stage},
            {"amount", order.total}, {"priority", order.urgent ? "HIGH" : "NORMAL"},
            {"isUrgent", order.urgent}});
    }

    Json actions = Json::array();
    for (Json action : fixture.at("quickActions")) {
        action["route"] = withLab(text(action, "route"), labId);
        actions.push_back(action);
    }

    return {{"orderStats", {{"totalOrders", qint64(orders.size())}, {"stats", orderTiles}}},
        {"testStats", {{"totalTests", countTests(ctx, testsRoute)}, {"stats", testTiles}}},
        {"salesStats",
            {{"revenue", inPaise(revenue)}, {"pendingSettlements", inPaise(pending)},
                {"completedSettlements", inPaise(completed)},
                {"reportUrl", "/labs/" + labId + "/reports/sales"}}},
        {"userStats",
            {{"totalUsers", users}, {"active", users - inactive}, {"inactive", inactive},
                {"roles", team.at("roles")}}},
        {"recentOrders", recentOrders}, {"quickActions", actions}};
}

// A lab assistant's dashboard: the administrator's order and test figures and recent orders, with
// the assistant's quick actions and without the lab's money and team.
Json assistantData(DemoContext &ctx, const Json &fixture, const std::string &labId)
{
    Json data = adminData(ctx, fixture, labId);
    data.erase("salesStats");
    data.erase("userStats");
    Json actions = Json::array();
    for (const Json &action : data.at("quickActions"))
        if (std::find(fixture.at("assistantQuickActions").begin(), fixture.at("assistantQuickActions").end(),
                action.at("id"))
            != fixture.at("assistantQuickActions").end())
            actions.push_back(action);
    data["quickActions"] = actions;
    return data;
}

// The clinician's work with its times relative to now.
Json clinicianData(const Json &fixture)
{
    Json data = fixture.at("clinician");
    for (Json &investigation : data.at("pendingInvestigations")) {
        investigation["assignedAt"] = iso(investigation.value("assignedHoursAgo", 0.0));
        investigation.erase("assignedHoursAgo");
    }
    for (Json &report : data.at("pendingReports")) {
        report["dueDate"] = iso(-report.value("dueInHours", 0.0));
        report.erase("dueInHours");
    }
    return data;
}

} // namespace

void addLabDashboardRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("providerDashboard") + QStringLiteral("/lab-dashboard/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json &fixture = ctx.store("labdashboards");
            const std::string labId = request.param(QStringLiteral("labId")).toStdString();
            const Json *lab = findLab(ctx, labId);
            if (!lab) {
                route.reply(404, refusal(text(fixture, "notFound")));
                return;
            }
            std::string role = fixture.at("roles").value(labId, text(fixture, "defaultRole"));
            Json data;
            const std::optional<std::string> subject = ctx.backend().subject(request);
            const Json *staff = subject ? staffUserById(ctx, *subject) : nullptr;
            if (const auto day = subject ? staffDashboard(ctx, *subject, labId) : std::nullopt) {
                role = day->first;
                data = day->second;
            } else if (staff && text(*staff, "entityId") == labId && ctx.roleOf(subject) == "LAB_ASSISTANT") {
                role = "LAB_ASSISTANT";
                data = assistantData(ctx, fixture, labId);
            } else if (role == "LAB_ADMIN")
                data = adminData(ctx, fixture, labId);
            else if (role == "PATHOLOGIST")
                data = clinicianData(fixture);
            else
                data = fixture.at("unknown");
            // The whole body is the record (no envelope).
            route.reply(200,
                {{"labId", labId}, {"labName", text(*lab, "name")}, {"userRole", role},
                    {"labInfo", labInfoOf(ctx, *lab)}, {"dashboardData", data}});
        });
}

} // namespace halvo::test::demo
