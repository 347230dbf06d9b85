// The demo lab's orders moving along their workflow: each full order carries the events of its
// status and its tools (orderworkflow.json); an event sent to its typed segment or to
// "/transition" moves the order to the event's next status for the rest of the run, and a utility
// action answers with its message. One event answers without an order, so the page loads it again.

#include "backend/api/ordereventendpoint.h"
#include "demo/democontext.h"

namespace halvo::test::demo {

namespace {

Json orderFixture(const Json &name)
{
    const QByteArray bytes = readFixture(QString::fromStdString(name.get<std::string>()));
    return Json::parse(bytes.constBegin(), bytes.constEnd());
}

Json eventRecord(const Json &events, const std::string &code, int displayOrder)
{
    const Json &e = events.at(code);
    const auto optional = [&e](const char *key) {
        return e.contains(key) ? e.at(key) : Json();
    };
    return {{"event", code}, {"targetScope", "PROVIDER"}, {"label", e.at("label")}, {"description", nullptr},
        {"icon", e.at("icon")}, {"color", e.at("color")}, {"actionType", e.at("actionType")},
        {"requiresRemarks", e.value("requiresRemarks", false)}, {"remarksPrompt", optional("remarksPrompt")},
        {"displayOrder", displayOrder}, {"requiresConfirmation", e.value("requiresConfirmation", false)},
        {"confirmationTitle", optional("confirmationTitle")},
        {"confirmationMessage", optional("confirmationMessage")}};
}

Json actionRecord(const Json &tool, int displayOrder)
{
    return {{"action", tool.at("action")}, {"targetScope", "PROVIDER"}, {"label", tool.at("label")},
        {"description", nullptr}, {"icon", tool.at("icon")}, {"color", tool.at("color")},
        {"actionType", tool.at("actionType")}, {"category", tool.at("category")},
        {"payload", tool.contains("payload") ? tool.at("payload") : Json()},
        {"enabled", tool.value("enabled", true)}, {"disabledReason", nullptr},
        {"displayOrder", displayOrder}};
}

// The order in a status: its stage, label and the events of that status.
void moveTo(Json &order, const Json &workflow, const std::string &status)
{
    const Json &entry = workflow.at("statuses").at(status);
    order["status"] = status;
    order["stage"] = entry.at("stage");
    order["statusLabel"] = entry.at("statusLabel");
    Json events = Json::array();
    int displayOrder = 0;
    for (const Json &code : entry.at("events"))
        events.push_back(eventRecord(workflow.at("events"), code.get<std::string>(), ++displayOrder));
    order["allowedEvents"] = events;
}

// The event that a typed segment stands for, among the workflow's events; empty when none.
std::string eventOfSegment(const Json &workflow, const QString &segment)
{
    for (const auto &[code, _] : workflow.at("events").items())
        if ((OrderEventEndpoint::isSimple(QString::fromStdString(code)) || code == "COMPLETE_SERVICE"
                || code == "GENERATE_REPORT")
            && OrderEventEndpoint::pathFor(QString::fromStdString(code)) == segment)
            return code;
    return {};
}

void answerEvent(
    DemoContext &ctx, Json &order, const std::string &code, const Json &request, FakeRoute &route)
{
    Json &workflow = ctx.store("orderworkflow");
    const Json &events = workflow.at("events");
    bool allowed = false;
    for (const Json &event : order.at("allowedEvents"))
        allowed = allowed || event.at("event") == code;
    if (allowed && code == "ASSIGN_AGENT" && events.contains(code)) {
        assignAgent(ctx, order, request, events.at(code).value("message", "Agent assigned"), route);
        return;
    }
    if (!allowed || !events.contains(code) || !events.at(code).contains("to")) {
        route.reply(200, refusal("This action is not allowed on the order now"));
        return;
    }
    const Json &event = events.at(code);
    const bool needsRemarks = event.value("requiresRemarks", false)
        || OrderEventEndpoint::alwaysRequiresRemarks(QString::fromStdString(code));
    if (needsRemarks && text(request, "remarks").empty()) {
        route.reply(200, refusal("Remarks are required for this action"));
        return;
    }
    std::string next = event.at("to").get<std::string>();
    if (const auto refused = applyOrderSheet(order, code, request, next)) {
        route.reply(200, refusal(*refused));
        return;
    }
    moveTo(order, workflow, next);
    if (code == "CANCEL" || code == "PROVIDER_REJECT")
        order["cancellationReason"] = text(request, "remarks");
    const std::string message = event.at("message").get<std::string>();
    route.reply(200,
        event.value("answersWithoutOrder", false) ? envelope(nullptr, message) : envelope(order, message));
}

} // namespace

void addOrderWorkflowRoutes(DemoContext &ctx)
{
    const Json &orders = ctx.store("orders");
    Json &workflow = ctx.store("orderworkflow");
    const std::string labId = orders.at("labId").get<std::string>();
    Json &live = workflow["live"];
    for (const auto &[id, file] : orders.at("orders").items()) {
        Json order = orderFixture(file);
        if (workflow.at("statuses").contains(text(order, "status")))
            moveTo(order, workflow, text(order, "status"));
        if (workflow.at("tools").contains(id)) {
            Json actions = Json::array();
            int displayOrder = 0;
            for (const Json &tool : workflow.at("tools").at(id))
                actions.push_back(actionRecord(tool, ++displayOrder));
            order["allowedActions"] = actions;
        }
        live[id] = order;
    }
    // Copies of an order with other fields (the sheets' orders of each workflow type).
    const Json variants = workflow.value("variants", Json::object());
    for (const auto &[id, variant] : variants.items()) {
        Json order = live.at(text(variant, "from"));
        for (const auto &[key, value] : variant.at("set").items())
            order[key] = value;
        order["id"] = id;
        order["allowedActions"] = Json::array();
        moveTo(order, workflow, text(order, "status"));
        live[id] = order;
    }

    const QString getOrder = ctx.endpoint("labOrder", "getOrder");
    const QString base = ctx.endpoint("labOrder");
    const QString lab = QString::fromStdString(labId);
    for (const auto &[id, _] : live.items()) {
        const std::string orderId = id;
        const QString path = u'/' + lab + u'/' + QString::fromStdString(orderId);
        ctx.guarded("GET", getOrder + path, [&ctx, orderId](const RecordedRequest &, FakeRoute &route) {
            route.reply(200, envelope(ctx.store("orderworkflow").at("live").at(orderId), "Order fetched"));
        });
        ctx.guarded("POST", base + path + QStringLiteral("/{segment}"),
            [&ctx, orderId](const RecordedRequest &request, FakeRoute &route) {
                Json &wf = ctx.store("orderworkflow");
                Json &order = wf.at("live").at(orderId);
                const Json sent = body(request);
                const QString segment = request.param(QStringLiteral("segment"));
                if (segment == QLatin1String("utility")) {
                    const std::string action = text(sent, "action");
                    if (wf.at("utilities").contains(action))
                        route.reply(
                            200, envelope(Json::object(), wf.at("utilities").at(action).get<std::string>()));
                    else
                        route.reply(200, refusal("This action is not available on the order"));
                    return;
                }
                const std::string code = segment == QLatin1String("transition") ? text(sent, "event")
                                                                                : eventOfSegment(wf, segment);
                if (code.empty()) {
                    route.reply(404, refusal("Unknown order operation"));
                    return;
                }
                if (!answerAppointmentEvent(ctx, order, code, sent, route)
                    && !answerPaymentEvent(ctx, order, code, route))
                    answerEvent(ctx, order, code, sent, route);
            });
    }
}

} // namespace halvo::test::demo
