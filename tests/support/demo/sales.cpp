// The demo lab's sales report for the period the request names. The current month holds the
// lab's three demo orders (the provider dashboard's "This month" figures); every earlier day has
// orders drawn from the day's date, so each period has the same report on every run. Top tests,
// payment methods and pipeline stages add up the period's orders.

#include "demo/democontext.h"
#include "demobackend.h"

#include "domain/datetime.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <map>

namespace halvo::test::demo {

namespace {

struct DemoOrder {
    double total = 0;
    std::vector<std::string> tests;
    std::string method;
    std::string status;
};

// A stable number of a date and a salt (FNV-1a of the text).
quint32 drawOf(const QDate &date, int salt)
{
    quint32 h = 2166136261u;
    for (const char c : date.toString(Qt::ISODate).toStdString() + '#' + std::to_string(salt)) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

std::vector<DemoOrder> ordersOf(const Json &sales, const QDate &day, const QDate &today)
{
    std::vector<DemoOrder> orders;
    if (day > today)
        return orders;
    if (day.year() == today.year() && day.month() == today.month()) {
        for (const Json &o : sales.at("thisMonthOrders"))
            if (std::min(o.at("day").get<int>(), today.day()) == day.day())
                orders.push_back({o.at("total").get<double>(), o.at("tests").get<std::vector<std::string>>(),
                    o.at("method").get<std::string>(), o.at("status").get<std::string>()});
        return orders;
    }
    const Json &tests = sales.at("tests");
    const Json &methods = sales.at("paymentMethods");
    const int count = int(drawOf(day, 0) % quint32(sales.at("history").at("maxOrdersPerDay").get<int>() + 1));
    for (int k = 0; k < count; ++k) {
        DemoOrder order;
        const quint32 draw = drawOf(day, k + 1);
        const Json &test = tests.at(draw % tests.size());
        order.tests = {test.at("testId").get<std::string>()};
        order.total = test.at("price").get<double>() + sales.at("history").at("collectionFee").get<double>();
        order.method = methods.at((draw / 7) % methods.size()).at("method").get<std::string>();
        order.status = "COMPLETED";
        orders.push_back(std::move(order));
    }
    return orders;
}

std::string groupedMoney(double amount)
{
    const qint64 whole = qint64(std::llround(amount));
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string grouped = whole < 0 ? "\u20b9-" : "\u20b9";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

double round1(double value)
{
    return std::round(value * 10) / 10;
}

double revenueBetween(const Json &sales, const QDate &first, const QDate &last, const QDate &today)
{
    double revenue = 0;
    for (QDate day = first; day <= last; day = day.addDays(1))
        for (const DemoOrder &order : ordersOf(sales, day, today))
            revenue += order.total;
    return revenue;
}

Json reportOf(DemoContext &ctx, const Json &sales, const Json &period, const QDate &first, const QDate &last)
{
    const QDate today = QDate::currentDate();
    const Json &lab = ctx.account().at("provider").at("labs").at(0);
    Json daily = Json::array();
    double revenue = 0;
    qint64 orders = 0;
    qint64 completed = 0;
    std::map<std::string, std::pair<qint64, double>> byTest;
    std::map<std::string, std::pair<qint64, double>> byMethod;
    std::map<std::string, double> byStatus;
    for (QDate day = first; day <= last && day <= today; day = day.addDays(1)) {
        double dayRevenue = 0;
        const std::vector<DemoOrder> dayOrders = ordersOf(sales, day, today);
        for (const DemoOrder &order : dayOrders) {
            dayRevenue += order.total;
            completed += order.status == "COMPLETED";
            byMethod[order.method].first += 1;
            byMethod[order.method].second += order.total;
            byStatus[order.status] += order.total;
            for (const std::string &test : order.tests) {
                byTest[test].first += 1;
                byTest[test].second += order.total / double(order.tests.size());
            }
        }
        revenue += dayRevenue;
        orders += qint64(dayOrders.size());
        daily.push_back({{"date", QDateTime(day, QTime(0, 0)).toString(Qt::ISODate).toStdString()},
            {"revenue", dayRevenue}, {"orders", dayOrders.size()}});
    }
    const qint64 days = first.daysTo(last) + 1;
    const double previous = revenueBetween(sales, first.addDays(-days), first.addDays(-1), today);
    const double growth = previous > 0 ? round1((revenue - previous) / previous * 100) : 0;

    Json topTests = Json::array();
    std::vector<std::pair<std::string, std::pair<qint64, double>>> ranked(byTest.begin(), byTest.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.second.second > b.second.second;
    });
    for (const auto &[id, figures] : ranked) {
        for (const Json &test : sales.at("tests"))
            if (test.at("testId") == id)
                topTests.push_back({{"testId", id}, {"testName", test.at("testName")},
                    {"quantity", figures.first}, {"revenue", figures.second},
                    {"percentage", revenue > 0 ? round1(figures.second / revenue * 100) : 0.0},
                    {"colorToken", test.at("colorToken")},
                    {"testLink", "/labs/" + lab.at("id").get<std::string>() + "/tests/" + id},
                    {"orderLink", "/labs/" + lab.at("id").get<std::string>() + "/orders"}});
        if (topTests.size() == 5)
            break;
    }
    Json methods = Json::array();
    for (const Json &method : sales.at("paymentMethods")) {
        const auto found = byMethod.find(method.at("method").get<std::string>());
        const qint64 count = found == byMethod.end() ? 0 : found->second.first;
        const double amount = found == byMethod.end() ? 0 : found->second.second;
        methods.push_back({{"method", method.at("method")}, {"amount", amount}, {"count", count},
            {"percentage", revenue > 0 ? round1(amount / revenue * 100) : 0.0},
            {"colorToken", method.at("colorToken")},
            {"link", "/labs/" + lab.at("id").get<std::string>() + "/orders"}});
    }
    Json stages = Json::array();
    for (const Json &stage : sales.at("stages")) {
        Json entry = stage;
        entry["amount"] = byStatus[stage.at("status").get<std::string>()];
        stages.push_back(entry);
    }
    const std::string label = period.contains("label") ? text(period, "label") : std::string("This Period");
    const double average = orders > 0 ? std::round(revenue / double(orders)) : 0;
    Json stats = Json::array();
    stats.push_back(
        {{"id", "revenue"}, {"label", "Total Revenue"}, {"subLabel", label}, {"value", groupedMoney(revenue)},
            {"iconName", "indian-rupee"}, {"colorToken", "SUCCESS"}, {"trend", growth}});
    stats.push_back({{"id", "orders"}, {"label", "Total Orders"}, {"subLabel", label},
        {"value", std::to_string(orders)}, {"iconName", "clipboard-list"}, {"colorToken", "PRIMARY"}});
    stats.push_back({{"id", "average"}, {"label", "Avg Order Value"}, {"subLabel", "Per order"},
        {"value", groupedMoney(average)}, {"iconName", "activity"}, {"colorToken", "INFO"}});
    stats.push_back({{"id", "completed"}, {"label", "Completed"}, {"subLabel", "Reports delivered"},
        {"value", std::to_string(completed)}, {"iconName", "check-circle"}, {"colorToken", "TERTIARY"}});
    // The lab's own record names it as its page does.
    const Json *record = findLab(ctx, text(lab, "id"));
    return {{"labId", lab.at("id")}, {"labName", record ? record->at("name") : lab.at("name")},
        {"period", period},
        {"generatedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
        {"summary",
            {{"totalRevenue", revenue}, {"totalOrders", orders}, {"completedOrders", completed},
                {"cancelledOrders", 0}, {"averageOrderValue", average}, {"totalDiscount", 0.0},
                {"totalTax", 0.0}, {"totalCollectionFee", 0.0}, {"previousPeriodRevenue", previous},
                {"revenueGrowth", growth}}},
        {"dailySales", daily}, {"topTests", topTests}, {"paymentMethods", methods}, {"saleStats", stats},
        {"revenuePipelineStages", stages}};
}

std::optional<QDate> dateOf(const Json &period, const char *key)
{
    const std::string value = text(period, key);
    const std::optional<DateTime> parsed = DateTime::parse(value);
    if (!parsed)
        return std::nullopt;
    return QDate(parsed->year(), parsed->month(), parsed->day());
}

} // namespace

void addSalesRoutes(DemoContext &ctx)
{
    ctx.guarded("POST", ctx.endpoint("salesReport") + QStringLiteral("/lab/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json &sales = ctx.store("sales");
            if (request.param(QStringLiteral("labId")).toStdString()
                != sales.at("labId").get<std::string>()) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            const Json period = body(request);
            const std::optional<QDate> first
                = period.is_object() ? dateOf(period, "startDate") : std::nullopt;
            const std::optional<QDate> last = period.is_object() ? dateOf(period, "endDate") : std::nullopt;
            // Two years at most.
            if (!first || !last || *last < *first || first->daysTo(*last) > 731) {
                route.reply(400, refusal("A period with a start and an end date is required"));
                return;
            }
            // The whole body is the report (no envelope).
            route.reply(200, reportOf(ctx, sales, period, *first, *last));
        });
}

} // namespace halvo::test::demo
