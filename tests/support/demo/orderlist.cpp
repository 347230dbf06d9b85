// The demo lab's order list: the paged search over the rows of the order book's orders with its
// filters and sort, one order, and the filter panel's option collections (order-options.json, a
// bare list).

#include "demo/collection.h"
#include "demo/democontext.h"
#include "demo/orderbook.h"

#include <QDate>

namespace halvo::test::demo {

namespace {

std::string isoDate(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate).toStdString();
}

// The appointment filter on the run's date: today, later, done (stage DONE), still pending (no
// appointment yet) or overdue (an earlier day, not done).
bool appointmentMatches(const Json &row, const Json &wanted)
{
    if (!wanted.is_string())
        return true;
    const std::string filter = wanted.get<std::string>();
    const std::string date = row.at("appointmentDate").is_string() ? text(row, "appointmentDate") : "";
    const std::string today = isoDate(0);
    const std::string stage = text(row, "stage");
    const bool done = stage == "DONE";
    if (filter == "TODAY")
        return date == today;
    if (filter == "UPCOMING")
        return !date.empty() && date > today;
    if (filter == "COMPLETED")
        return done;
    if (filter == "PENDING")
        return date.empty() && stage != "CANCELLED";
    if (filter == "OVERDUE")
        return !date.empty() && date < today && !done && stage != "CANCELLED";
    return true;
}

// The order rows as one list: the text within the id, the patient or a test, the status and stage
// lists, the department, service type and payment option, the flags and the appointment; sorted by
// the placing time, the total, the collection fee, the status or the stage.
const Collection &orderSearch()
{
    static const Collection orders{
        .filters = {containsText("queryString", {"id", "patientName", "items"}), anyOf("statuses", "status"),
            anyOf("currentStages", "stage"), equals("department", "department.value"),
            equals("serviceType", "serviceType.value"), equals("paymentOption", "paymentOption.value"),
            flag("archived"), flag("slaBreached"), custom("appointment", appointmentMatches)},
        .sorts = {byValue("dateCreated", "createdAt"), byValue("total"),
            byKey("collectionFee",
                [](const Json &row) {
                    return row.value("collectionFees", Json(0));
                }),
            byValue("status"), byValue("stage")},
        .pageSize = 10};
    return orders;
}

} // namespace

void addOrderListRoutes(DemoContext &ctx)
{
    ctx.serve("GET", ctx.endpoint("orderConfig", "options") + QStringLiteral("/labOrder"),
        ctx.store("order-options"));

    ctx.guarded("POST", ctx.endpoint("labOrder") + QStringLiteral("/orders"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json search = body(request);
            if (!search.is_object()) {
                route.reply(400, refusal("The search body must be a JSON object"));
                return;
            }
            const std::string labId = text(search, "labId");
            std::vector<Json> rows;
            for (const Json &order : ctx.orders().orders())
                if (text(order, "labId") == labId) {
                    Json row = OrderBook::rowOf(order);
                    row["collectionFees"] = order.value("collectionFees", Json(0));
                    rows.push_back(std::move(row));
                }
            std::vector<const Json *> all;
            for (const Json &row : rows)
                all.push_back(&row);
            route.reply(200, envelope(searchPage(orderSearch(), all, search, [](const Json &row) {
                Json shown = row;
                shown.erase("collectionFees");
                return shown;
            })));
        });

    ctx.guarded("GET", ctx.endpoint("labOrder", "getOrder") + QStringLiteral("/{labId}/{orderId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json *order = ctx.orders().find(request.param(QStringLiteral("labId")).toStdString(),
                request.param(QStringLiteral("orderId")).toStdString());
            if (order)
                route.reply(200, envelope(*order, "Order fetched"));
            else
                route.reply(404, refusal(ctx.orders().message("notFound")));
        });
}

} // namespace halvo::test::demo
