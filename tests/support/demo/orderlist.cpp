// The demo lab's order list: about 25 full orders (tests/fixtures/demo/lab-orders.json, each made
// from a template order with its own fields, times relative to the run's clock), the paged search
// over their list rows with its filters and sort, one order, the workflow events that move an
// order on (tests/fixtures/demo/order-workflow.json) and the filter panel's option collections
// (order-options.json, a bare list). Orders changed by events stay changed for the run.

#include "demo/democontext.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace halvo::test::demo {

namespace {

Json fixtureJson(const std::string &name)
{
    const QByteArray bytes = readFixture(QString::fromStdString(name));
    return Json::parse(bytes.constBegin(), bytes.constEnd());
}

std::string lower(const std::string &value)
{
    return QString::fromStdString(value).toLower().toStdString();
}

std::string isoDate(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate).toStdString();
}

// The order's allowed events as the workflow lists them for its status.
Json eventsOf(const Json &workflow, const std::string &status)
{
    Json events = Json::array();
    const Json &statuses = workflow.at("statuses");
    if (!statuses.contains(status))
        return events;
    for (const Json &code : statuses.at(status).at("events"))
        events.push_back(workflow.at("events").at(code.get<std::string>()).at("record"));
    return events;
}

void setStatus(Json &order, const Json &workflow, const std::string &status)
{
    const Json &step = workflow.at("statuses").at(status);
    order["status"] = status;
    order["stage"] = step.at("stage");
    order["statusLabel"] = step.at("statusLabel");
    order["allowedEvents"] = eventsOf(workflow, status);
}

// A full order: the template with the fixture's fields of this order.
Json buildOrder(const Json &fixture, const Json &workflow, const Json &templ, const Json &spec)
{
    Json order = templ;
    const Json &labels = fixture.at("labels");
    const std::string department = text(spec, "department");
    const std::string service = text(spec, "serviceType");
    const std::string payment = text(spec, "paymentOption");
    order["id"] = spec.at("id");
    order["labId"] = fixture.at("labId");
    order["patient"]["name"] = spec.at("patientName");
    order["department"] = {{"label", labels.at("departments").at(department)}, {"value", department}};
    order["serviceType"] = {{"label", labels.at("serviceTypes").at(service)}, {"value", service}};
    order["paymentOption"] = {{"label", labels.at("payments").at(payment)}, {"value", payment}};
    for (const char *key :
        {"channel", "checkoutSource", "partnerType", "total", "paid", "slaBreached", "archived"})
        order[key] = spec.at(key);
    order["balance"] = spec.at("total").get<double>() - spec.at("paid").get<double>();
    order["slaBreachReason"] = spec.at("slaBreached").get<bool>() ? Json("Collection window missed") : Json();
    const qint64 secondsAgo = qint64(spec.at("createdHoursAgo").get<double>() * 3600);
    order["createdAt"]
        = QDateTime::currentDateTimeUtc().addSecs(-secondsAgo).toString(Qt::ISODate).toStdString();
    order["updatedAt"] = order["createdAt"];
    const Json days = spec.at("appointmentInDays");
    order["appointmentDate"] = days.is_number() ? Json(isoDate(days.get<int>())) : Json();
    const Json slot = spec.at("slot");
    if (slot.is_string()) {
        const QStringList times
            = QString::fromStdString(slot.get<std::string>()).split(QStringLiteral(" - "));
        order["slot"]["startAt"] = times.value(0).toStdString();
        order["slot"]["endAt"] = times.value(1).toStdString();
    } else {
        order["slot"] = nullptr;
    }
    Json items = Json::array();
    int n = 0;
    for (const Json &name : spec.at("tests")) {
        Json item = templ.at("items").at(0);
        item["testName"] = name;
        item["testId"] = "t_" + std::to_string(++n);
        item["labTestId"] = "lt_" + std::to_string(n) + "_" + text(spec, "id");
        items.push_back(item);
    }
    order["items"] = items;
    order["reports"] = Json::array();
    setStatus(order, workflow, text(spec, "status"));
    return order;
}

Json &orders(DemoContext &ctx)
{
    Json &store = ctx.store("lab-orders");
    if (!store.contains("built")) {
        const Json &workflow = ctx.store("order-workflow");
        const Json templ = fixtureJson(text(store, "template"));
        Json built = Json::array();
        for (const Json &spec : store.at("orders"))
            built.push_back(buildOrder(store, workflow, templ, spec));
        store["built"] = built;
    }
    return store.at("built");
}

Json *findOrder(DemoContext &ctx, const std::string &labId, const std::string &id)
{
    for (Json &order : orders(ctx))
        if (text(order, "id") == id && text(order, "labId") == labId)
            return &order;
    return nullptr;
}

std::string nameOf(const Json &party)
{
    return party.is_object() ? text(party, "name") : std::string();
}

Json orNull(const std::string &value)
{
    return value.empty() ? Json() : Json(value);
}

// The list row of a full order.
Json rowOf(const Json &order)
{
    Json items = Json::array();
    for (const Json &item : order.at("items"))
        items.push_back(item.at("testName"));
    const Json &slot = order.at("slot");
    const Json appointmentSlot
        = slot.is_object() ? Json(text(slot, "startAt") + " - " + text(slot, "endAt")) : Json();
    Json row = Json::object();
    for (const char *key :
        {"id", "labName", "labId", "department", "serviceType", "channel", "checkoutSource", "partnerType"})
        row[key] = order.at(key);
    row["patientName"] = order.at("patient").at("name");
    row["patientPhone"] = order.at("patient").value("phone", Json());
    row["slotBookedByConsumer"] = order.value("slotBookedByConsumer", Json());
    for (const char *key : {"status", "stage", "statusLabel", "total", "paid", "balance", "platformDiscount",
             "providerOrderAmount"})
        row[key] = order.at(key);
    row["appointmentSlot"] = appointmentSlot;
    row["appointmentDate"] = order.at("appointmentDate");
    row["paymentOption"] = order.at("paymentOption");
    row["createdAt"] = order.at("createdAt");
    row["prescriberType"] = order.value("prescriberType", Json());
    row["prescribedDoctorName"] = orNull(nameOf(order.value("prescribedDoctor", Json())));
    row["items"] = items;
    row["itemCount"] = items.size();
    row["allowedEvents"] = order.at("allowedEvents");
    row["archived"] = order.at("archived");
    row["rated"] = order.value("rated", Json());
    row["phlebotomistName"] = orNull(nameOf(order.value("phlebotomist", Json())));
    row["technicianName"] = orNull(nameOf(order.value("technician", Json())));
    row["slaBreached"] = order.at("slaBreached");
    row["slaBreachReason"] = order.at("slaBreachReason");
    return row;
}

bool listHas(const Json &list, const std::string &value)
{
    return std::any_of(list.begin(), list.end(), [&](const Json &v) {
        return v.is_string() && v.get<std::string>() == value;
    });
}

bool textFilter(const Json &search, const char *key, const std::string &value)
{
    const Json wanted = search.value(key, Json());
    return !wanted.is_string() || wanted.get<std::string>() == value;
}

// The appointment filter on the run's date: today, later, done (stage DONE), still pending (no
// appointment yet) or overdue (an earlier day, not done).
bool appointmentMatches(const std::string &filter, const Json &row)
{
    const std::string date = row.at("appointmentDate").is_string() ? text(row, "appointmentDate") : "";
    const std::string today = isoDate(0);
    const bool done = text(row, "stage") == "DONE";
    if (filter == "TODAY")
        return date == today;
    if (filter == "UPCOMING")
        return !date.empty() && date > today;
    if (filter == "COMPLETED")
        return done;
    if (filter == "PENDING")
        return date.empty() && text(row, "stage") != "CANCELLED";
    if (filter == "OVERDUE")
        return !date.empty() && date < today && !done && text(row, "stage") != "CANCELLED";
    return true;
}

// Whether a row passes the search body's filters; a missing or null key lets every row pass.
bool matches(const Json &row, const Json &search)
{
    if (const Json query = search.value("queryString", Json()); query.is_string()) {
        const std::string needle = lower(query.get<std::string>());
        bool found = lower(text(row, "id")).find(needle) != std::string::npos
            || lower(text(row, "patientName")).find(needle) != std::string::npos;
        for (const Json &item : row.at("items"))
            found = found || lower(item.get<std::string>()).find(needle) != std::string::npos;
        if (!found)
            return false;
    }
    if (const Json statuses = search.value("statuses", Json());
        statuses.is_array() && !listHas(statuses, text(row, "status")))
        return false;
    if (const Json stages = search.value("currentStages", Json());
        stages.is_array() && !listHas(stages, text(row, "stage")))
        return false;
    if (!textFilter(search, "department", text(row.at("department"), "value"))
        || !textFilter(search, "serviceType", text(row.at("serviceType"), "value"))
        || !textFilter(search, "paymentOption", text(row.at("paymentOption"), "value")))
        return false;
    for (const char *flag : {"archived", "slaBreached"}) {
        const Json wanted = search.value(flag, Json());
        if (wanted.is_boolean() && row.value(flag, false) != wanted.get<bool>())
            return false;
    }
    if (const Json appointment = search.value("appointment", Json()); appointment.is_string())
        return appointmentMatches(appointment.get<std::string>(), row);
    return true;
}

// The value a row sorts by: the creation time, the total, the collection fee, status or stage.
Json sortKey(const Json &order, const std::string &field)
{
    if (field == "dateCreated")
        return order.at("createdAt");
    if (field == "collectionFee")
        return order.value("collectionFees", Json(0));
    if (field == "total" || field == "status" || field == "stage")
        return order.at(field);
    return Json();
}

Json searchPage(DemoContext &ctx, const Json &search)
{
    const std::string labId = text(search, "labId");
    std::vector<const Json *> found;
    for (const Json &order : orders(ctx))
        if (text(order, "labId") == labId && matches(rowOf(order), search))
            found.push_back(&order);
    const Json sortOn = search.value("sortOn", Json());
    if (sortOn.is_string()) {
        const std::string field = sortOn.get<std::string>();
        const bool descending = text(search, "sortOrder") == "desc";
        std::stable_sort(found.begin(), found.end(), [&](const Json *a, const Json *b) {
            const Json ka = sortKey(*a, field);
            const Json kb = sortKey(*b, field);
            return descending ? kb < ka : ka < kb;
        });
    }
    const qint64 size = std::max<qint64>(1, search.value("pageSize", 10));
    const qint64 number = std::max<qint64>(1, search.value("pageNumber", 1));
    const qint64 total = qint64(found.size());
    Json rows = Json::array();
    for (qint64 i = (number - 1) * size; i < std::min(total, number * size); ++i)
        rows.push_back(rowOf(*found[std::size_t(i)]));
    return {
        {"pageNo", number}, {"totalCount", total}, {"totalPages", (total + size - 1) / size}, {"rows", rows}};
}

// Runs an event on a stored order: refused when the order does not offer it now or when it needs
// remarks and none came; otherwise the order moves to the event's status.
void runEvent(DemoContext &ctx, const std::string &labId, const std::string &orderId,
    const std::string &event, const Json &remarks, FakeRoute &route)
{
    const Json &workflow = ctx.store("order-workflow");
    Json *order = findOrder(ctx, labId, orderId);
    if (!order) {
        route.reply(404, refusal(text(workflow, "notFound")));
        return;
    }
    const Json *offered = nullptr;
    for (const Json &e : order->at("allowedEvents"))
        if (text(e, "event") == event)
            offered = &e;
    const Json &known = workflow.at("events");
    if (!offered || !known.contains(event) || !known.at(event).at("to").is_string()) {
        route.reply(200, refusal(text(workflow, "notAllowed")));
        return;
    }
    static const std::vector<std::string> alwaysRemarks
        = {"PROVIDER_REJECT", "REJECT_SAMPLE", "FAIL_ATTEMPT", "NO_SHOW", "ON_HOLD", "CANCEL"};
    const bool needsRemarks = offered->value("requiresRemarks", false)
        || std::find(alwaysRemarks.begin(), alwaysRemarks.end(), event) != alwaysRemarks.end();
    const bool hasRemarks
        = remarks.is_string() && !QString::fromStdString(remarks.get<std::string>()).trimmed().isEmpty();
    if (needsRemarks && !hasRemarks) {
        route.reply(200, refusal(text(workflow, "remarksRequired")));
        return;
    }
    setStatus(*order, workflow, known.at(event).at("to").get<std::string>());
    (*order)["updatedAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    route.reply(200, envelope(*order, text(workflow, "updated")));
}

// The event of a typed segment ("confirm", "cancel", ...), by the workflow's own events.
std::string eventOfSegment(const QString &segment)
{
    static const std::map<std::string, std::string> bySegment
        = {{"confirm", "PROVIDER_CONFIRM"}, {"reject", "PROVIDER_REJECT"}, {"assign-agent", "ASSIGN_AGENT"},
            {"en-route", "AGENT_EN_ROUTE"}, {"complete", "COMPLETE_SERVICE"},
            {"receive-sample", "RECEIVE_SAMPLE"}, {"reject-sample", "REJECT_SAMPLE"},
            {"start-processing", "START_PROCESSING"}, {"complete-processing", "COMPLETE_PROCESSING"},
            {"report", "GENERATE_REPORT"}, {"deliver-report", "DELIVER_REPORT"}, {"hold", "ON_HOLD"},
            {"resume", "RESUME"}, {"cancel", "CANCEL"}};
    const auto it = bySegment.find(segment.toStdString());
    return it == bySegment.end() ? std::string() : it->second;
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
            route.reply(200, envelope(searchPage(ctx, search)));
        });

    ctx.guarded("GET", ctx.endpoint("labOrder", "getOrder") + QStringLiteral("/{labId}/{orderId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json *order = findOrder(ctx, request.param(QStringLiteral("labId")).toStdString(),
                request.param(QStringLiteral("orderId")).toStdString());
            if (order)
                route.reply(200, envelope(*order));
            else
                route.reply(404, refusal(text(ctx.store("order-workflow"), "notFound")));
        });

    // The generic transition ({"event", "labId", "orderId", "remarks"}) and the typed segments.
    ctx.guarded("POST", ctx.endpoint("labOrder") + QStringLiteral("/{labId}/{orderId}/{segment}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json sent = body(request);
            const QString segment = request.param(QStringLiteral("segment"));
            const std::string event
                = segment == u"transition" ? text(sent, "event") : eventOfSegment(segment);
            const Json remarks = sent.is_object() ? sent.value("remarks", Json()) : Json();
            runEvent(ctx, request.param(QStringLiteral("labId")).toStdString(),
                request.param(QStringLiteral("orderId")).toStdString(), event, remarks, route);
        });
}

} // namespace halvo::test::demo
