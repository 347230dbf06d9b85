// The provider dashboard of the demo provider: its figures of this month (as the lab's sales
// report adds them up), the pipeline of its lab's orders (each stage counting what its link opens
// in the run's order book) and its businesses (each counting its lab's orders and what they
// brought in). The provider's name comes from the account and the names of its labs from their
// records, so that the dashboard names them as every other screen does. A provider registered
// during the run has an empty one.

#include "demo/democontext.h"
#include "demo/ledger.h"
#include "demo/orderbook.h"
#include "demobackend.h"

#include <algorithm>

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
    dashboard.erase("pipelineStages");
    for (const char *pipeline : {"labPipeline", "pharmacyPipeline", "clinicPipeline"})
        dashboard[pipeline] = Json::array();
    dashboard["businesses"] = Json::array();
    dashboard["totalPipelineOrders"] = 0;
    return dashboard;
}

// The pipeline of the provider's labs: the stages the fixture names, in the order of the one table
// of stages, each counting the labs' orders in it and leading to the first lab's list of them (the
// demo provider has one lab, so each figure counts what its link opens); the orders under way are
// those of its active stages.
void countPipeline(DemoContext &ctx, Json &dashboard)
{
    const Json shown = dashboard.at("pipelineStages");
    dashboard.erase("pipelineStages");
    Json pipeline = Json::array();
    qint64 active = 0;
    for (const Json &business : dashboard.at("businesses")) {
        std::size_t at = 0;
        for (const StageCount &stage : stageCounts(ctx, text(business, "id"))) {
            if (std::find(shown.begin(), shown.end(), stage.stage->at("stage")) == shown.end())
                continue;
            if (at == pipeline.size())
                pipeline.push_back({{"label", stage.stage->at("label")}, {"count", 0},
                    {"colorToken", stage.stage->at("colorToken")}, {"route", stage.link}});
            Json &entry = pipeline.at(at++);
            entry["count"] = entry.at("count").get<qint64>() + stage.count;
            active += stage.stage->value("active", false) ? stage.count : 0;
        }
    }
    dashboard["labPipeline"] = pipeline;
    dashboard["totalPipelineOrders"] = active;
}

// The headline figures: the month so far against the same number of days just before it, and
// the orders under way in the pipeline, over the provider's labs.
void countThisMonth(DemoContext &ctx, Json &dashboard)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime first(QDate(now.date().year(), now.date().month(), 1), QTime(0, 0));
    const qint64 length = first.msecsTo(now);
    std::vector<const Json *> month;
    std::vector<const Json *> before;
    Json &businesses = dashboard.at("businesses");
    for (Json &business : businesses) {
        const std::string labId = text(business, "id");
        const std::vector<const Json *> labMonth = placedBetween(ctx, labId, first, now);
        const std::vector<const Json *> labBefore
            = placedBetween(ctx, labId, first.addMSecs(-length - 1), first.addMSecs(-1));
        business["trend"] = growthOf(totalsOf(labBefore).revenue, totalsOf(labMonth).revenue).value_or(0.0);
        month.insert(month.end(), labMonth.begin(), labMonth.end());
        before.insert(before.end(), labBefore.begin(), labBefore.end());
    }
    const Totals current = totalsOf(month);
    const Totals earlier = totalsOf(before);
    const auto show = [](Json &kpi, const std::string &value, std::optional<double> trend) {
        kpi["value"] = value;
        if (trend)
            kpi["trend"] = *trend;
        else
            kpi.erase("trend");
    };
    for (Json &kpi : dashboard.at("kpis")) {
        const std::string label = text(kpi, "label");
        if (label == "Total Orders")
            show(kpi, std::to_string(current.orders),
                growthOf(double(earlier.orders), double(current.orders)));
        else if (label == "Revenue")
            show(kpi, rupees(current.revenue), growthOf(earlier.revenue, current.revenue));
        else if (label == "Reports Delivered")
            show(kpi, std::to_string(current.delivered),
                growthOf(double(earlier.delivered), double(current.delivered)));
        else if (label == "Active Orders") {
            show(kpi, std::to_string(dashboard.at("totalPipelineOrders").get<qint64>()), std::nullopt);
            kpi["subLabel"]
                = "Across " + std::to_string(businesses.size()) + (businesses.size() == 1 ? " lab" : " labs");
        }
    }
}

// The figures that open a list, from the run's order book: each pipeline stage counts what its
// link opens, each lab its orders and what they brought in.
void countFigures(DemoContext &ctx, Json &dashboard)
{
    countPipeline(ctx, dashboard);
    for (Json &business : dashboard.at("businesses")) {
        const std::string labId = text(business, "id");
        qint64 orders = 0;
        double revenue = 0;
        for (const Json &order : ctx.orders().orders()) {
            if (text(order, "labId") != labId)
                continue;
            ++orders;
            revenue += revenueOf(order);
        }
        business["orders"] = orders;
        business["revenue"] = rupees(revenue);
    }
    countThisMonth(ctx, dashboard);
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
