// The provider dashboard of the demo provider: its figures, the pipeline of its lab's orders and
// its businesses. The provider's name and the names of its labs come from the account, so that
// the dashboard names them as every other screen does. A provider registered during the run has
// an empty one.

#include "demo/democontext.h"
#include "demobackend.h"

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
            for (Json &business : dashboard.at("businesses")) {
                business["name"] = business.at("id");
                for (const Json &lab : provider.at("labs"))
                    if (lab.at("id") == business.at("id"))
                        business["name"] = lab.at("name");
            }
            // The whole body is the record (no envelope).
            route.reply(200, dashboard);
        });
}

} // namespace halvo::test::demo
