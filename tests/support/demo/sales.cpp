// The demo lab's sales report for the period the request names, added up from the run's order
// book (ledger.h): the orders placed in the period, what they paid, their tests, how they were
// paid (sales.json names each payment option's method) and where in the workflow they stand
// now. The revenue over time covers the whole period in at most 30 entries: one a day, or one a
// week when the period has more than 30 days, or one a month when it has more than 30 weeks.

#include "demo/democontext.h"
#include "demo/ledger.h"
#include "demo/orderbook.h"
#include "demobackend.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace halvo::test::demo {

namespace {

constexpr std::size_t maxEntries = 30;

double toTenths(double value)
{
    return std::round(value * 10) / 10;
}

QDateTime midnightOf(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

// The first day of each entry of [start, end]: the start's day, then every day (or week, or
// month) whose first moment still lies before the end; the end itself belongs to the last.
std::vector<QDate> entryDays(const QDateTime &start, const QDateTime &end)
{
    const std::vector<std::function<QDate(const QDate &)>> steps = {
        [](const QDate &d) {
            return d.addDays(1);
        },
        [](const QDate &d) {
            return d.addDays(7);
        },
        [](const QDate &d) {
            return QDate(d.year(), d.month(), 1).addMonths(1);
        },
    };
    std::vector<QDate> days;
    for (const auto &next : steps) {
        days = {start.date()};
        for (QDate day = next(start.date()); midnightOf(day) < end && days.size() <= maxEntries;
             day = next(day))
            days.push_back(day);
        if (days.size() <= maxEntries)
            break;
    }
    return days;
}

// The entry an order placed at `placed` falls in (the last one begun by then).
std::size_t entryOf(const std::vector<QDate> &days, const QDateTime &placed)
{
    std::size_t at = 0;
    while (at + 1 < days.size() && midnightOf(days.at(at + 1)) <= placed)
        ++at;
    return at;
}

struct TestFigures {
    std::string name;
    qint64 quantity = 0;
    double revenue = 0;
};

// The tests of the paying orders: each line sold once, earning its price in the share of its
// order that was paid.
std::vector<std::pair<std::string, TestFigures>> testsSold(
    DemoContext &ctx, const Json &fixture, const std::vector<const Json *> &orders)
{
    std::map<std::string, TestFigures> byTest;
    for (const Json *order : orders) {
        const double revenue = revenueOf(*order);
        const double total = order->value("total", 0.0);
        if (!(revenue > 0) || !(total > 0))
            continue;
        for (const Json &item : order->value("items", Json::array())) {
            TestFigures &test = byTest[text(item, "testId")];
            if (test.name.empty())
                test.name = text(item, "testName");
            test.quantity += 1;
            test.revenue += item.value("effectivePrice", 0.0) * revenue / total;
        }
    }
    // The catalogue names the tests it holds.
    const Json &catalogueIds = fixture.at("catalogueTests");
    for (auto &[id, test] : byTest)
        for (const Json &master : ctx.store("catalogue").at("tests"))
            if (catalogueIds.contains(id) && master.value("id", Json()) == catalogueIds.at(id))
                test.name = text(master, "name");
    std::vector<std::pair<std::string, TestFigures>> ranked(byTest.begin(), byTest.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        if (a.second.revenue != b.second.revenue)
            return a.second.revenue > b.second.revenue;
        return a.second.quantity > b.second.quantity;
    });
    return ranked;
}

Json topTestsOf(
    DemoContext &ctx, const Json &fixture, const std::vector<const Json *> &orders, double revenue)
{
    const std::string lab = "/labs/" + text(fixture, "labId");
    const Json &catalogueIds = fixture.at("catalogueTests");
    const Json &colors = fixture.at("rankColors");
    Json top = Json::array();
    for (const auto &[id, test] : testsSold(ctx, fixture, orders)) {
        if (top.size() == fixture.at("topTests").get<std::size_t>())
            break;
        top.push_back({{"testId", id}, {"testName", test.name}, {"quantity", test.quantity},
            {"revenue", inPaise(test.revenue)},
            {"percentage", revenue > 0 ? toTenths(test.revenue / revenue * 100) : 0.0},
            {"colorToken", colors.at(top.size() % colors.size())},
            {"testLink",
                catalogueIds.contains(id) ? lab + "/tests/" + catalogueIds.at(id).get<std::string>() : ""},
            {"orderLink", lab + "/orders"}});
    }
    return top;
}

// The money by how it was paid: each payment option's method, with the orders that paid.
Json paymentMethodsOf(const Json &fixture, const std::vector<const Json *> &orders, double revenue)
{
    Json methods = Json::array();
    for (const Json &method : fixture.at("paymentMethods")) {
        qint64 count = 0;
        double amount = 0;
        for (const Json *order : orders)
            if (revenueOf(*order) > 0
                && text(order->value("paymentOption", Json::object()), "value")
                    == text(method, "paymentOption")) {
                ++count;
                amount += revenueOf(*order);
            }
        if (count == 0)
            continue;
        methods.push_back({{"method", method.at("method")}, {"amount", inPaise(amount)}, {"count", count},
            {"percentage", revenue > 0 ? toTenths(amount / revenue * 100) : 0.0},
            {"colorToken", method.at("colorToken")},
            {"link", "/labs/" + text(fixture, "labId") + "/orders"}});
    }
    return methods;
}

// The period's revenue by the workflow stage its orders stand in now (the one table of stages).
Json pipelineOf(DemoContext &ctx, const Json &fixture, const std::vector<const Json *> &orders)
{
    Json stages = Json::array();
    for (const Json &stage : ctx.orders().workflow().at("stages")) {
        double amount = 0;
        for (const Json *order : orders)
            if (text(*order, "stage") == text(stage, "stage"))
                amount += revenueOf(*order);
        if (!(amount > 0))
            continue;
        stages.push_back({{"label", stage.at("label")}, {"amount", inPaise(amount)},
            {"colorToken", stage.at("colorToken")}, {"status", stage.at("status")},
            {"link", "/labs/" + text(fixture, "labId") + "/orders?stage=" + text(stage, "stage")}});
    }
    return stages;
}

Json reportOf(
    DemoContext &ctx, const Json &fixture, const Json &period, const QDateTime &start, const QDateTime &end)
{
    const std::string labId = text(fixture, "labId");
    const std::vector<const Json *> orders = placedBetween(ctx, labId, start, end);
    const Totals totals = totalsOf(orders);
    // The period of the same length just before.
    const qint64 length = start.msecsTo(end);
    const double previous
        = totalsOf(placedBetween(ctx, labId, start.addMSecs(-length - 1), start.addMSecs(-1))).revenue;
    const std::optional<double> growth = growthOf(previous, totals.revenue);

    const std::vector<QDate> days = entryDays(start, end);
    std::vector<std::pair<double, qint64>> entries(days.size());
    for (const Json *order : orders) {
        auto &[revenue, count] = entries.at(entryOf(days, placedAt(*order)));
        revenue += revenueOf(*order);
        ++count;
    }
    Json overTime = Json::array();
    for (std::size_t i = 0; i < days.size(); ++i)
        overTime.push_back({{"date", midnightOf(days.at(i)).toString(Qt::ISODate).toStdString()},
            {"revenue", inPaise(entries.at(i).first)}, {"orders", entries.at(i).second}});

    const std::string label = period.contains("label") ? text(period, "label") : std::string("This Period");
    const double average = totals.paying > 0 ? totals.revenue / double(totals.paying) : 0;
    Json revenueStat = {{"id", "revenue"}, {"label", "Total Revenue"}, {"subLabel", label},
        {"value", rupees(totals.revenue)}, {"iconName", "indian-rupee"}, {"colorToken", "SUCCESS"}};
    if (growth)
        revenueStat["trend"] = *growth;
    const Json stats = Json::array({revenueStat,
        {{"id", "orders"}, {"label", "Total Orders"}, {"subLabel", label},
            {"value", std::to_string(totals.orders)}, {"iconName", "clipboard-list"},
            {"colorToken", "PRIMARY"}},
        {{"id", "average"}, {"label", "Avg Order Value"}, {"subLabel", "Per paid order"},
            {"value", rupees(average)}, {"iconName", "activity"}, {"colorToken", "INFO"}},
        {{"id", "completed"}, {"label", "Completed"}, {"subLabel", "Reports delivered"},
            {"value", std::to_string(totals.delivered)}, {"iconName", "check-circle"},
            {"colorToken", "TERTIARY"}}});
    Json summary = {{"totalRevenue", inPaise(totals.revenue)}, {"totalOrders", totals.orders},
        {"completedOrders", totals.delivered}, {"cancelledOrders", totals.cancelled},
        {"averageOrderValue", inPaise(average)}, {"totalDiscount", inPaise(totals.discount)},
        {"totalTax", inPaise(totals.tax)}, {"totalCollectionFee", inPaise(totals.collectionFee)},
        {"previousPeriodRevenue", inPaise(previous)}};
    if (growth)
        summary["revenueGrowth"] = *growth;

    // The lab's own record names it as its page does.
    const Json *record = findLab(ctx, labId);
    return {{"labId", labId}, {"labName", record ? record->at("name") : Json()}, {"period", period},
        {"generatedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
        {"summary", summary}, {"dailySales", overTime},
        {"topTests", topTestsOf(ctx, fixture, orders, totals.revenue)},
        {"paymentMethods", paymentMethodsOf(fixture, orders, totals.revenue)}, {"saleStats", stats},
        {"revenuePipelineStages", pipelineOf(ctx, fixture, orders)}};
}

// A date-time of the period: local without a zone designator, UTC with one.
std::optional<QDateTime> momentOf(const Json &period, const char *key)
{
    const QDateTime moment
        = QDateTime::fromString(QString::fromStdString(text(period, key)), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

} // namespace

void addSalesRoutes(DemoContext &ctx)
{
    ctx.guarded("POST", ctx.endpoint("salesReport") + QStringLiteral("/lab/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json &fixture = ctx.store("sales");
            if (request.param(QStringLiteral("labId")).toStdString() != text(fixture, "labId")) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            const Json period = body(request);
            const std::optional<QDateTime> start
                = period.is_object() ? momentOf(period, "startDate") : std::nullopt;
            const std::optional<QDateTime> end
                = period.is_object() ? momentOf(period, "endDate") : std::nullopt;
            // Two years at most.
            if (!start || !end || *end < *start || start->daysTo(*end) > 731) {
                route.reply(400, refusal("A period with a start and an end date is required"));
                return;
            }
            // The whole body is the report (no envelope).
            route.reply(200, reportOf(ctx, fixture, period, *start, *end));
        });
}

} // namespace halvo::test::demo
