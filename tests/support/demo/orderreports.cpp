// The order reports' part of the demo world: the demo orders' report files (a PDF report and a
// picture, committed under tests/fixtures/demo/files), the rights to view and delete reports,
// and "deleteReport", which takes the report off the order for the rest of the run.

#include "demo/democontext.h"

namespace halvo::test::demo {

std::optional<DemoFile> demoFile(DemoContext &ctx, const std::string &id)
{
    const Json &files = ctx.store("orderreports").at("files");
    if (!files.contains(id))
        return settlementDocument(ctx, id);
    const Json &file = files.at(id);
    return DemoFile{text(file, "mimeType"), readFixture(QString::fromStdString(text(file, "path")))};
}

void addOrderReportRoutes(DemoContext &ctx)
{
    const Json &setup = ctx.store("orderreports");
    Json &live = ctx.store("orderworkflow").at("live");
    for (const auto &[id, extra] : setup.at("reports").items()) {
        Json &order = live.at(id);
        if (!order.value("reports", Json()).is_array())
            order["reports"] = Json::array();
        for (const Json &report : extra)
            order["reports"].push_back(report);
    }
    for (const Json &id : setup.at("ordersWithRights")) {
        Json &order = live.at(id.get<std::string>());
        if (!order.value("allowedActions", Json()).is_array())
            order["allowedActions"] = Json::array();
        Json &actions = order["allowedActions"];
        for (const Json &right : setup.at("rights")) {
            Json action = {{"action", right.at("action")}, {"targetScope", "PROVIDER"},
                {"label", right.at("label")}, {"description", nullptr}, {"icon", right.at("icon")},
                {"color", right.at("color")}, {"actionType", right.at("actionType")},
                {"category", right.at("category")}, {"payload", nullptr}, {"enabled", true},
                {"disabledReason", nullptr}, {"displayOrder", int(actions.size()) + 1}};
            actions.push_back(action);
        }
    }

    const QString lab = QString::fromStdString(ctx.store("orders").at("labId").get<std::string>());
    ctx.guarded("POST",
        ctx.endpoint("labOrder", "deleteReport") + u'/' + lab + QStringLiteral("/{order}/{report}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json &orders = ctx.store("orderworkflow").at("live");
            const std::string orderId = request.param(QStringLiteral("order")).toStdString();
            const std::string reportId = request.param(QStringLiteral("report")).toStdString();
            if (!orders.contains(orderId)) {
                route.reply(404, refusal("Order not found"));
                return;
            }
            Json &order = orders.at(orderId);
            Json &reports = order["reports"];
            if (reports.is_array()) {
                for (auto it = reports.begin(); it != reports.end(); ++it) {
                    if (text(*it, "id") == reportId) {
                        reports.erase(it);
                        route.reply(200, envelope(order, "Report deleted"));
                        return;
                    }
                }
            }
            route.reply(200, refusal("Report not found on the order"));
        });
}

} // namespace halvo::test::demo
