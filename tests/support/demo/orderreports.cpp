// The order reports' part of the demo world: the demo orders' report files (a PDF report and a
// picture, committed under tests/fixtures/demo/files) and "deleteReport", which takes the report
// off the order for the rest of the run (an order left without a report waits for one again). The rights to
// view and delete reports are tools of the orders that have reports (order-workflow.json).

#include "demo/democontext.h"
#include "demo/orderbook.h"

#include <QDateTime>

namespace halvo::test::demo {

std::optional<DemoFile> demoFile(DemoContext &ctx, const std::string &id)
{
    const Json &files = ctx.store("orderreports").at("files");
    if (!files.contains(id)) {
        if (std::optional<DemoFile> settlement = settlementDocument(ctx, id))
            return settlement;
        return labDocument(ctx, id);
    }
    const Json &file = files.at(id);
    return DemoFile{text(file, "mimeType"), readFixture(QString::fromStdString(text(file, "path")))};
}

void addOrderReportRoutes(DemoContext &ctx)
{
    // The fixture's reports, made that many hours before the run.
    ctx.orders().onBuild([&ctx](Json &order) {
        const Json &reports = ctx.store("orderreports").at("reports");
        const std::string id = text(order, "id");
        if (!reports.contains(id))
            return;
        if (!order.value("reports", Json()).is_array())
            order["reports"] = Json::array();
        for (Json report : reports.at(id)) {
            const qint64 hours = report.value("createdHoursAgo", 0);
            report.erase("createdHoursAgo");
            report["dateCreated"] = QDateTime::currentDateTimeUtc()
                                        .addSecs(-hours * 3600)
                                        .toString(Qt::ISODateWithMs)
                                        .toStdString();
            order["reports"].push_back(report);
        }
        order["reportGeneratedDate"] = order.at("reports").back().at("dateCreated");
    });

    ctx.guarded("POST", ctx.endpoint("labOrder", "deleteReport") + QStringLiteral("/{lab}/{order}/{report}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json *order = ctx.orders().find(request.param(QStringLiteral("lab")).toStdString(),
                request.param(QStringLiteral("order")).toStdString());
            if (!order) {
                route.reply(404, refusal(ctx.orders().message("notFound")));
                return;
            }
            const std::string reportId = request.param(QStringLiteral("report")).toStdString();
            Json &reports = (*order)["reports"];
            if (reports.is_array()) {
                for (auto it = reports.begin(); it != reports.end(); ++it) {
                    if (text(*it, "id") == reportId) {
                        reports.erase(it);
                        // Without a report the order waits for one again, as before it was made.
                        const std::string status = text(*order, "status");
                        if (reports.empty()
                            && (status == "REPORT_GENERATED" || status == "REPORT_PARTIALLY_GENERATED")) {
                            order->erase("reportGeneratedDate");
                            ctx.orders().moveTo(*order, "REPORT_PENDING");
                        }
                        ctx.orders().refresh(*order);
                        route.reply(200, envelope(*order, "Report deleted"));
                        return;
                    }
                }
            }
            route.reply(200, refusal("Report not found on the order"));
        });
}

} // namespace halvo::test::demo
