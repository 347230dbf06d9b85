// The money operations of the demo orders (orderpayments.json): the payment events of an order
// with a balance, the financial summary and commission rights, and the receipt and invoice
// services. A payment event settles the order (paid becomes the total, nothing is due) and the
// order no longer offers any way of collecting.

#include "demo/democontext.h"

namespace halvo::test::demo {

namespace {

bool isPaymentEvent(DemoContext &ctx, const std::string &code)
{
    for (const Json &event : ctx.store("orderpayments").at("paymentEvents"))
        if (event == code)
            return true;
    return false;
}

bool offers(const Json &order, const std::string &code)
{
    const Json events = order.value("allowedEvents", Json::array());
    for (const Json &event : events)
        if (event.value("event", std::string()) == code)
            return true;
    return false;
}

// Drops every way of collecting from a settled order.
void dropCollection(DemoContext &ctx, Json &order)
{
    Json kept = Json::array();
    for (const Json &event : order.value("allowedEvents", Json::array())) {
        const std::string code = event.value("event", std::string());
        if (!isPaymentEvent(ctx, code) && code != "COLLECT_PAYMENT")
            kept.push_back(event);
    }
    order["allowedEvents"] = kept;
    Json actions = Json::array();
    for (const Json &action : order.value("allowedActions", Json::array())) {
        const std::string code = action.value("action", std::string());
        if (code != "RECEIVE_PAYMENT" && code != "COLLECT_PAYMENT")
            actions.push_back(action);
    }
    order["allowedActions"] = actions;
}

Json document(DemoContext &ctx, const std::string &kind, const std::string &orderId, int number)
{
    const Json &file = ctx.store("orderpayments").at("document");
    const std::string id = kind + "_" + orderId + "_" + std::to_string(number);
    return {{"id", id}, {"entity", "LAB_ORDER"}, {"entityId", orderId},
        {"file",
            {{"id", file.at("fileId")}, {"mime", file.at("mime")}, {"name", id + ".pdf"},
                {"path", "documents/" + id + ".pdf"}, {"provider", "S3"}, {"url", nullptr},
                {"ext", file.at("ext")}, {"size", file.at("size")}, {"formats", Json::array()},
                {"width", nullptr}, {"height", nullptr}}}};
}

void addDocumentRoute(DemoContext &ctx, const char *service, const char *operation, const std::string &kind)
{
    ctx.guarded("POST", ctx.endpoint(service, operation) + QStringLiteral("/LAB_ORDER/{orderId}"),
        [&ctx, kind](const RecordedRequest &request, FakeRoute &route) {
            Json &setup = ctx.store("orderpayments");
            const std::string orderId = request.param(QStringLiteral("orderId")).toStdString();
            if (!ctx.store("orderworkflow").at("live").contains(orderId)) {
                route.reply(404, refusal(setup.at("messages").at("unknownOrder")));
                return;
            }
            // Numbered for the run (the set is an ordered map: no reference into it is kept).
            if (!setup["issued"].is_object())
                setup["issued"] = Json::object();
            const int number = setup["issued"].value(kind, 0) + 1;
            setup["issued"][kind] = number;
            route.reply(200, envelope(document(ctx, kind, orderId, number), setup.at("messages").at(kind)));
        });
}

} // namespace

bool answerPaymentEvent(DemoContext &ctx, Json &order, const std::string &code, FakeRoute &route)
{
    if (!isPaymentEvent(ctx, code))
        return false;
    const Json &messages = ctx.store("orderpayments").at("messages");
    if (!offers(order, code)) {
        route.reply(200, refusal(messages.at("notAllowed")));
        return true;
    }
    if (order.value("balance", 0.0) <= 0) {
        route.reply(200, refusal(messages.at("nothingDue")));
        return true;
    }
    order["paid"] = order.value("total", 0.0);
    order["balance"] = 0.0;
    dropCollection(ctx, order);
    route.reply(200, envelope(order, messages.at("collected")));
    return true;
}

void addOrderPaymentRoutes(DemoContext &ctx)
{
    Json &live = ctx.store("orderworkflow").at("live");
    for (const auto &[id, extra] : ctx.store("orderpayments").at("orders").items()) {
        if (!live.contains(id))
            continue;
        Json &order = live.at(id);
        const Json changes = extra.value("set", Json::object());
        for (const auto &[key, value] : changes.items())
            order[key] = value;
        if (!order.value("allowedEvents", Json()).is_array())
            order["allowedEvents"] = Json::array();
        for (const Json &e : extra.value("events", Json::array()))
            order["allowedEvents"].push_back({{"event", e.at("event")}, {"targetScope", "PROVIDER"},
                {"label", e.at("label")}, {"description", nullptr}, {"icon", e.at("icon")},
                {"color", e.at("color")}, {"actionType", e.at("actionType")}, {"requiresRemarks", false},
                {"remarksPrompt", nullptr}, {"displayOrder", int(order["allowedEvents"].size()) + 1},
                {"requiresConfirmation", e.value("requiresConfirmation", false)},
                {"confirmationTitle", e.value("confirmationTitle", Json())},
                {"confirmationMessage", e.value("confirmationMessage", Json())}});
        if (!order.value("allowedActions", Json()).is_array())
            order["allowedActions"] = Json::array();
        for (const Json &a : extra.value("actions", Json::array()))
            order["allowedActions"].push_back({{"action", a.at("action")}, {"targetScope", "PROVIDER"},
                {"label", a.at("label")}, {"description", nullptr}, {"icon", a.at("icon")},
                {"color", a.at("color")}, {"actionType", a.at("actionType")}, {"category", a.at("category")},
                {"payload", nullptr}, {"enabled", true}, {"disabledReason", nullptr},
                {"displayOrder", int(order["allowedActions"].size()) + 1}});
    }
    addDocumentRoute(ctx, "receipt", "generateReceipt", "receipt");
    addDocumentRoute(ctx, "invoice", "generateInvoice", "invoice");
}

} // namespace halvo::test::demo
