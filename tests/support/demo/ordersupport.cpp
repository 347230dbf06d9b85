// The order page's payment, note, service-level and dispute part of the demo world:
// "collect-payment" takes the amount (the payload's, else the balance) off the balance and, once
// settled, the order no longer offers to collect; "internal-note" replaces the note; each full
// order has a service-level status (named per order in ordersupport.json, else drawn from its
// stage and breach flag; "none" answers without a record), its times relative to the run; one
// order carries a timeline of every kind of step; the support service keeps the tickets raised
// during the run (ordersupport.json).

#include "demo/democontext.h"
#include "demo/orderbook.h"

#include <QDateTime>

#include <cmath>
#include <optional>

namespace halvo::test::demo {

namespace {

double cents(double amount)
{
    return std::round(amount * 100) / 100;
}

// Takes the amount (the payload's, else the balance) off the balance; the refusal's message when
// it cannot.
std::optional<std::string> takePayment(Json &order, const Json &sent)
{
    const double balance = order.value("balance", 0.0);
    if (balance <= 0)
        return std::string("No balance is due on this order");
    const double amount = sent.is_object() && sent.contains("amount") && sent.at("amount").is_number()
        ? sent.at("amount").get<double>()
        : balance;
    if (amount <= 0 || cents(amount) > cents(balance))
        return std::string("The amount must be above zero and at most the balance due");
    order["paid"] = cents(order.value("paid", 0.0) + amount);
    order["balance"] = cents(balance - amount);
    return std::nullopt;
}

void collectPayment(OrderBook &book, Json &order, const Json &sent, FakeRoute &route)
{
    if (const std::optional<std::string> refused = takePayment(order, sent)) {
        route.reply(200, refusal(*refused));
        return;
    }
    // Settled, the order no longer offers to collect, and moves on where its status waits for it.
    book.settled(order);
    route.reply(200, envelope(order, "Payment marked as collected"));
}

// A time `minutes` from the run's start, so that a deadline stays where it was for the run.
std::string minutesFrom(const QDateTime &start, qint64 minutes)
{
    return start.addSecs(minutes * 60).toString(Qt::ISODate).toStdString();
}

// The fixture's offsets ("expectedInMinutes", "completedMinutesAgo") as times of the run.
Json withTimes(Json instance, const QDateTime &start)
{
    if (instance.contains("expectedInMinutes"))
        instance["expectedCompletionTime"]
            = minutesFrom(start, instance.at("expectedInMinutes").get<qint64>());
    if (instance.contains("completedMinutesAgo"))
        instance["actualCompletionTime"]
            = minutesFrom(start, -instance.at("completedMinutesAgo").get<qint64>());
    instance.erase("expectedInMinutes");
    instance.erase("completedMinutesAgo");
    return instance;
}

// The moment the run first told a service-level status.
QDateTime runStart(DemoContext &ctx)
{
    Json &support = ctx.store("ordersupport");
    if (!support.contains("runStartedAt"))
        support["runStartedAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    return QDateTime::fromString(QString::fromStdString(text(support, "runStartedAt")), Qt::ISODate);
}

std::string slaKind(const Json &sla, const Json &order)
{
    const std::string id = text(order, "id");
    if (sla.contains("byOrder") && sla.at("byOrder").contains(id))
        return sla.at("byOrder").at(id).get<std::string>();
    const bool breached = order.value("slaBreached", false) == true;
    return breached ? "breached" : text(order, "stage") == "DONE" ? "done" : "running";
}

// None for an order whose status answers without a record.
std::optional<Json> slaStatus(DemoContext &ctx, const Json &order)
{
    const QDateTime start = runStart(ctx);
    const Json &sla = ctx.store("ordersupport").at("sla");
    const std::string kind = slaKind(sla, order);
    if (!sla.contains(kind) || !sla.at(kind).is_object())
        return std::nullopt;
    const bool breached = order.value("slaBreached", false) == true;
    Json status = {{"orderId", order.at("id")}, {"slaBreached", breached},
        {"slaBreachReason",
            breached ? order.value("slaBreachReason", Json("Stage took longer than its target")) : Json()},
        {"lastSlaCheckAt", order.contains("lastSlaCheckAt") ? order.at("lastSlaCheckAt") : Json()}};
    for (const auto &[key, value] : sla.at(kind).items()) {
        if (key == "checkedMinutesAgo") {
            status["lastSlaCheckAt"] = minutesFrom(start, -value.get<qint64>());
        } else if (value.is_array()) {
            Json list = Json::array();
            for (const Json &instance : value)
                list.push_back(withTimes(instance, start));
            status[key] = list;
        } else {
            status[key] = value;
        }
    }
    return status;
}

// Orders named breached carry the flag and reason; the fixture's timelines (with their times
// relative to the run) stand for the orders' own.
void prepareOrder(DemoContext &ctx, Json &order)
{
    runStart(ctx);
    const Json &support = ctx.store("ordersupport");
    const std::string id = text(order, "id");
    const Json byOrder = support.at("sla").value("byOrder", Json::object());
    if (byOrder.value(id, Json()) == "breached") {
        order["slaBreached"] = true;
        order["slaBreachReason"] = support.at("sla").value("breachReason", Json());
    }
    const Json timelines = support.value("timelines", Json::object());
    if (!timelines.contains(id))
        return;
    Json timeline = Json::array();
    for (Json step : timelines.at(id)) {
        if (step.contains("minutesAgo"))
            step["timestamp"] = minutesFrom(runStart(ctx), -step.at("minutesAgo").get<qint64>());
        step.erase("minutesAgo");
        if (step.contains("metadata") && step.at("metadata").contains("dateDaysAgo")) {
            const qint64 days = step.at("metadata").at("dateDaysAgo").get<qint64>();
            step["metadata"]["date"]
                = QDate::currentDate().addDays(-days).toString(Qt::ISODate).toStdString();
            step["metadata"].erase("dateDaysAgo");
        }
        timeline.push_back(step);
    }
    order["timeline"] = timeline;
}

} // namespace

void addOrderSupportRoutes(DemoContext &ctx)
{
    ctx.orders().onBuild([&ctx](Json &order) {
        prepareOrder(ctx, order);
    });
    // The payment sheet's event sent as a transition: the amount sent, else the balance.
    ctx.orders().onEvent(
        "COLLECT_PAYMENT", [](Json &order, const Json &sent, std::string &) -> std::optional<std::string> {
            return takePayment(order, sent);
        });
    const QString base = ctx.endpoint("labOrder");
    const auto liveOrder = [&ctx](const RecordedRequest &request) -> Json * {
        return ctx.orders().find(request.param(QStringLiteral("lab")).toStdString(),
            request.param(QStringLiteral("order")).toStdString());
    };
    ctx.guarded("POST", base + QStringLiteral("/collect-payment/{lab}/{order}"),
        [&ctx, liveOrder](const RecordedRequest &request, FakeRoute &route) {
            if (Json *order = liveOrder(request))
                collectPayment(ctx.orders(), *order, body(request), route);
            else
                route.reply(404, refusal(ctx.orders().message("notFound")));
        });
    ctx.guarded("POST", base + QStringLiteral("/internal-note/{lab}/{order}"),
        [liveOrder](const RecordedRequest &request, FakeRoute &route) {
            Json *order = liveOrder(request);
            if (!order) {
                route.reply(404, refusal("Order not found"));
                return;
            }
            const QString note = QString::fromStdString(text(body(request), "note")).trimmed();
            if (note.isEmpty()) {
                route.reply(200, refusal("The note is empty"));
                return;
            }
            (*order)["internalNote"] = note.toStdString();
            route.reply(200, envelope(*order, "Internal note saved"));
        });
    ctx.guarded("GET", ctx.endpoint("sla") + QStringLiteral("/{order}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json *order = ctx.orders().find(request.param(QStringLiteral("order")).toStdString());
            if (!order) {
                route.reply(404, refusal("No service-level status for this order"));
                return;
            }
            const std::optional<Json> status = slaStatus(ctx, *order);
            route.reply(200, envelope(status ? *status : Json(), "SLA status fetched"));
        });
    ctx.guarded("POST", ctx.endpoint("support") + QStringLiteral("/tickets"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json sent = body(request);
            if (text(sent, "subject").empty() || text(sent, "description").empty()) {
                route.reply(400, {{"message", "A subject and a description are required"}});
                return;
            }
            Json &support = ctx.store("ordersupport");
            const int number = support.value("nextTicket", 4101);
            support["nextTicket"] = number + 1;
            const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
            Json ticket = {{"id", "TKT-" + std::to_string(number)}, {"ticketNumber", std::to_string(number)},
                {"subject", sent.at("subject")}, {"status", "Open"}, {"priority", "Medium"},
                {"departmentId", "dept_provider_support"}, {"webUrl", nullptr}, {"createdTime", now},
                {"modifiedTime", now}};
            Json stored = ticket;
            stored["request"] = sent;
            support["tickets"].push_back(stored);
            route.reply(200, ticket);
        });
}

} // namespace halvo::test::demo
