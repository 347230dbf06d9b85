// The demo lab's order list: the paged search over the rows of the order book's orders with its
// filters and sort, one order, and the filter panel's option collections (order-options.json, a
// bare list). An account that views orders in the self scope (a field agent) lists its own.

#include "demo/collection.h"
#include "demo/democontext.h"
#include "demo/orderbook.h"

#include <QDate>
#include <QUrl>
#include <QUrlQuery>

namespace halvo::test::demo {

namespace {

std::string isoDate(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate).toStdString();
}

// The appointment filter on the run's date: today, later, done (stage DONE), still pending (no
// appointment yet) or overdue (an earlier day, not done). A field agent's list (its rows carry
// "visitDone") reads the agent's own visits, as the agent's day counts them: today's and later
// ones not cancelled, and done when the visit is over.
bool appointmentMatches(const Json &row, const Json &wanted)
{
    if (!wanted.is_string())
        return true;
    const std::string filter = wanted.get<std::string>();
    const std::string date = row.at("appointmentDate").is_string() ? text(row, "appointmentDate") : "";
    const std::string today = isoDate(0);
    const std::string stage = text(row, "stage");
    const bool visits = row.contains("visitDone");
    const bool done = visits ? row.at("visitDone").get<bool>() : stage == "DONE";
    if (filter == "TODAY")
        return date == today && (!visits || stage != "CANCELLED");
    if (filter == "UPCOMING")
        return !date.empty() && date > today && (!visits || stage != "CANCELLED");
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

// The list rows of a lab's orders that the account which asks may see (with what the sort by
// collection fee and the appointment filter read): every order of the lab, or in the self scope
// the account's own.
std::vector<Json> rowsOf(DemoContext &ctx, const std::string &labId)
{
    const bool own = ctx.grantOf("LAB_ORDR:VIEW") == Grant::Own;
    std::vector<Json> rows;
    for (const Json &order : ctx.orders().orders())
        if (text(order, "labId") == labId && (!own || ctx.owns(order))) {
            Json row = OrderBook::rowOf(order);
            row["collectionFees"] = order.value("collectionFees", Json(0));
            if (own)
                row["visitDone"] = visitDone(ctx, order);
            rows.push_back(std::move(row));
        }
    return rows;
}

} // namespace

Json orderSearchOf(const std::string &link)
{
    const QUrl url(QString::fromStdString(link));
    const QStringList path = url.path().split(u'/', Qt::SkipEmptyParts);
    Json search = {{"labId", path.size() > 1 ? path.at(1).toStdString() : std::string()}};
    const QUrlQuery query(url);
    const auto list = [](const QString &value) {
        Json out = Json::array();
        for (const QString &part : value.split(u',', Qt::SkipEmptyParts))
            out.push_back(part.toStdString());
        return out;
    };
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"status" || key == u"statuses")
            search["statuses"] = list(value);
        else if (key == u"stage" || key == u"stages")
            search["currentStages"] = list(value);
        else if (key == u"slaBreached")
            search["slaBreached"] = value.toLower() == u"true";
        else if (key == u"appointment")
            search["appointment"] = value.toUpper().toStdString();
    }
    return search;
}

qint64 countOrders(DemoContext &ctx, const Json &search)
{
    const std::vector<Json> rows = rowsOf(ctx, text(search, "labId"));
    std::vector<const Json *> all;
    for (const Json &row : rows)
        all.push_back(&row);
    const Json page = searchPage(orderSearch(), all, search, [](const Json &row) {
        return row;
    });
    return page.value("totalCount", qint64(0));
}

std::vector<StageCount> stageCounts(DemoContext &ctx, const std::string &labId)
{
    std::vector<StageCount> out;
    for (const Json &stage : ctx.orders().workflow().at("stages")) {
        const std::string link = "/labs/" + labId + "/orders?stage=" + text(stage, "stage");
        out.push_back({&stage, link, countOrders(ctx, orderSearchOf(link))});
    }
    return out;
}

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
            const std::vector<Json> rows = rowsOf(ctx, text(search, "labId"));
            std::vector<const Json *> all;
            for (const Json &row : rows)
                all.push_back(&row);
            route.reply(200, envelope(searchPage(orderSearch(), all, search, [](const Json &row) {
                Json shown = row;
                shown.erase("collectionFees");
                shown.erase("visitDone");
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
