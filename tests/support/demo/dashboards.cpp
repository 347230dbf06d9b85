// The provider dashboard of the demo provider: its figures, the pipeline of its lab's orders
// (each stage counting what its link opens in the run's order book) and its businesses (each
// counting its lab's orders). The provider's name comes from the account and the names of its
// labs from their records, so that the dashboard names them as every other screen does. A
// provider registered during the run has an empty one.

#include "demo/democontext.h"
#include "demo/orderbook.h"
#include "demobackend.h"

#include <cmath>

namespace halvo::test::demo {

namespace {

// The dashboard of a provider registered during the run: no business yet, so nothing counted.
Json newProviderDashboard(const Json &demo, const Json &user)
{
    Json dashboard = demo;
    const std::string company = text(user, "companyName");
    dashboard["providerName"] = company.empty() ? user.at("name") : Json(company);
    for (Json &kpi : dashboard.at("kpis")) {
        kpi["value"] = text(kpi, "value").rfind("\u20b9", 0) == 0 ? "\u20b90" : "0";
        kpi.erase("trend");
        if (text(kpi, "subLabel").rfind("Across", 0) == 0)
            kpi["subLabel"] = "Across 0 labs";
    }
    for (const char *pipeline : {"labPipeline", "pharmacyPipeline", "clinicPipeline"})
        dashboard[pipeline] = Json::array();
    dashboard["businesses"] = Json::array();
    dashboard["totalPipelineOrders"] = 0;
    return dashboard;
}

std::string rupees(double amount)
{
    std::string digits = std::to_string(qint64(std::llround(amount)));
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(std::size_t(at), ",");
    return "\u20b9" + digits;
}

// The figures that open a list, from the run's order book: each pipeline stage counts what its
// link opens, each lab its orders and what they paid.
void countFigures(DemoContext &ctx, Json &dashboard)
{
    for (Json &stage : dashboard.at("labPipeline"))
        stage["count"] = countOrders(ctx, orderSearchOf(text(stage, "route")));
    for (Json &business : dashboard.at("businesses")) {
        const std::string labId = text(business, "id");
        qint64 orders = 0;
        double revenue = 0;
        for (const Json &order : ctx.orders().orders()) {
            if (text(order, "labId") != labId)
                continue;
            ++orders;
            revenue += order.value("paid", 0.0);
        }
        business["orders"] = orders;
        business["revenue"] = rupees(revenue);
    }
}

} // namespace

void addDashboardRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("providerDashboard") + QStringLiteral("/provider-dashboard"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::optional<std::string> subject = ctx.backend().subject(request);
            if (const Json *user = subject ? registeredUserById(ctx, *subject) : nullptr) {
                route.reply(200, newProviderDashboard(ctx.store("providerdashboard"), *user));
                return;
            }
            const Json &provider = ctx.account().at("provider");
            Json dashboard = ctx.store("providerdashboard");
            dashboard["providerName"] = provider.at("name");
            countFigures(ctx, dashboard);
            for (Json &business : dashboard.at("businesses")) {
                business["name"] = business.at("id");
                for (const Json &lab : provider.at("labs"))
                    if (lab.at("id") == business.at("id"))
                        business["name"] = lab.at("name");
                // The lab's own record names it as its page does.
                if (const Json *lab = findLab(ctx, text(business, "id")))
                    business["name"] = lab->at("name");
            }
            // The whole body is the record (no envelope).
            route.reply(200, dashboard);
        });
}

} // namespace halvo::test::demo
