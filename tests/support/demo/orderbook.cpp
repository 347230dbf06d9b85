/*
 * Builds the demo orders from their short specs and then moves them through the workflow as events
 * arrive. The first call of orders() checks the workflow, builds the orders, lets the registered
 * builders add to them, and keeps the list in the store, so handlers and builders must be
 * registered before it. After that run() takes one event: it checks it, lets its handler change
 * the order, moves the status and answers. What an order offers is worked out by refresh() from
 * its present state, and a plan kept per order id holds what the order itself does not show.
 */
#include "demo/orderbook.h"

#include "backend/api/ordereventendpoint.h"
#include "demobackend.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace halvo::test::demo {

namespace {

// Rounds to two decimals: 10.126 becomes 10.13.
double cents(double amount)
{
    return std::round(amount * 100) / 100;
}

double number(const Json &object, const char *key)
{
    // Missing, null and non-numeric amounts count as zero, so the sums need no checks of their
    // own.
    const Json value = object.is_object() ? object.value(key, Json()) : Json();
    return value.is_number() ? value.get<double>() : 0.0;
}

std::string isoFromNow(qint64 seconds)
{
    // A negative count gives a time in the past. The time is in UTC.
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODateWithMs).toStdString();
}

std::string isoDate(qint64 daysFromToday)
{
    // Counts from the local calendar day, unlike isoFromNow(), which works in UTC.
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate).toStdString();
}

Json fixtureFile(const std::string &name)
{
    return DemoBackend::fixtureJson(QString::fromStdString(name));
}

std::string upper(const std::string &value)
{
    return QString::fromStdString(value).toUpper().toStdString();
}

std::string serviceOf(const Json &order)
{
    return text(order.value("serviceType", Json::object()), "value");
}

const Json *agentOf(const Json &order)
{
    // The phlebotomist comes first if both are set. The pointer goes into the order, so it lasts
    // until that field is assigned again.
    for (const char *role : {"phlebotomist", "technician"}) {
        const auto it = order.find(role);
        if (it != order.end() && it->is_object())
            return &*it;
    }
    return nullptr;
}

bool listed(const Json &list, const std::string &value)
{
    // Matches whole values, case included; anything that is not a list holds nothing.
    return list.is_array() && std::find(list.begin(), list.end(), Json(value)) != list.end();
}

std::string nameOf(const Json &party)
{
    return party.is_object() ? text(party, "name") : std::string();
}

Json orNull(const std::string &value)
{
    return value.empty() ? Json() : Json(value);
}

// The amounts of an order from its lines, fees and discounts: what the money card and the
// summaries show adds up to the total, and the balance is what is not paid yet.
void workOutMoney(Json &order, double commissionPercentage)
{
    // One line with basePrice 500 and effectivePrice 400, a promoDiscount of 50 and a slotFee of
    // 30 give a subTotal of 500, discounts of 150 and, without tax, a total of 380.
    double subTotal = 0;
    double itemDiscount = 0;
    double tax = 0;
    for (const Json &item : order.at("items")) {
        const double base = number(item, "basePrice");
        subTotal += base;
        itemDiscount += base - number(item, "effectivePrice");
        tax += number(item, "taxAmount");
    }
    const double discounts = itemDiscount + number(order, "promoDiscount") + number(order, "referralDiscount")
        + number(order, "loyaltyPointsRedeemed");
    double fees = 0;
    for (const char *key : {"slotFee", "distanceFee", "valueBasedFee", "collectionFees"})
        fees += number(order, key);
    // The total is rounded once from the unrounded sums, not added up from the rounded fields
    // below.
    const double total = cents(subTotal - discounts + fees + tax);
    order["subTotal"] = cents(subTotal);
    order["itemDiscount"] = cents(itemDiscount);
    order["totalDiscount"] = cents(discounts);
    order["subtotalAfterDiscounts"] = cents(subTotal - discounts);
    order["totalTax"] = cents(tax);
    order["totalWithFeesAndTax"] = total;
    order["total"] = total;
    // The paid amount is capped at the total, so the balance does not go below zero for a positive
    // total: 400 paid on 380 is stored as 380 with a balance of 0.
    const double paid = std::min(total, number(order, "paid"));
    order["paid"] = cents(paid);
    order["balance"] = cents(total - paid);
    // The commission is taken on the total less the platform discount: a total of 380 with 80 off
    // leaves 300, and 12.5 percent of that is 37.5.
    const double provider = cents(total - number(order, "platformDiscount"));
    order["providerOrderAmount"] = provider;
    order["commissionPercentage"] = commissionPercentage;
    order["halvoCommission"] = cents(provider * commissionPercentage / 100);
}

// The order's lines from the fixture's tests: a code, a name and the price charged (the list price
// when it is higher).
Json linesOf(const Json &tests, bool sampled)
{
    Json items = Json::array();
    for (const Json &test : tests) {
        const std::string code = text(test, "code");
        // A test must have a numeric price; get() throws otherwise.
        const double price = test.at("price").get<double>();
        // With a basePrice of 600 and a price of 450 the line lists 600, offers 450 and charges
        // 450. Without a basePrice the price serves as both list and charged price, and the offer
        // is null.
        items.push_back({{"labTestId", "lt_" + code + "_3f9a"}, {"testId", "t_" + code},
            {"testName", test.at("name")}, {"basePrice", test.value("basePrice", price)},
            {"offerPrice", test.contains("basePrice") ? Json(price) : Json()}, {"effectivePrice", price},
            {"taxRate", 0.0}, {"taxAmount", 0.0}, {"taxExempted", true},
            {"fastingRequired", test.value("fasting", false)},
            {"sampleType", sampled ? Json("BLOOD") : Json()},
            {"reportingTimeInHours", test.value("reportingHours", 24)}});
    }
    return items;
}

} // namespace

OrderBook::OrderBook(DemoContext &ctx)
    : m_ctx(ctx)
{
}

void OrderBook::onEvent(const std::string &code, EventHandler handler)
{
    // A second handler for the same code replaces the first, and with it what the event does.
    m_handlers[code] = std::move(handler);
}

void OrderBook::onBuild(Builder builder)
{
    // Builders run in the order they were added, once for each order, while the book is built. One
    // added later does not touch the orders already built.
    m_builders.push_back(std::move(builder));
}

const Json &OrderBook::workflow()
{
    return m_ctx.store("order-workflow");
}

std::string OrderBook::message(const char *key)
{
    return text(workflow().at("messages"), key);
}

Json &OrderBook::orders()
{
    // The specs stay under "orders" and the finished orders go under "built" in the same store, so
    // changes made through the returned reference last for the run.
    Json &store = m_ctx.store("lab-orders");
    if (m_built)
        return store.at("built");
    m_built = true;
    // Every event an order can offer leads somewhere: to a status, or through its handler.
    const Json &wf = workflow();
    // Gathers the codes from the statuses, the common list and the specs in a set, so a code
    // offered in several places is checked once.
    std::set<std::string> offerable;
    for (const auto &[status, entry] : wf.at("statuses").items()) {
        for (const Json &code : entry.at("events"))
            offerable.insert(code.get<std::string>());
        // An order paid in full moves on to this status by itself, so a wrong name is caught here
        // and not in the middle of a run.
        const std::string settles = text(entry, "whenSettled");
        if (!settles.empty() && !wf.at("statuses").contains(settles))
            throw std::logic_error("The demo status " + status + " settles into an unknown status");
    }
    for (const Json &code : wf.at("alwaysOffered"))
        offerable.insert(code.get<std::string>());
    for (const Json &spec : store.at("orders"))
        for (const Json &code : spec.value("events", Json::array()))
            offerable.insert(code.get<std::string>());
    for (const std::string &code : offerable) {
        if (!wf.at("events").contains(code))
            throw std::logic_error("The demo workflow offers an unknown event " + code);
        const Json &event = wf.at("events").at(code);
        // An event without a target status needs a handler, or taking it would change nothing.
        // This is why handlers have to be registered before the first use of the book.
        if (!event.value("to", Json()).is_string() && !m_handlers.contains(code))
            throw std::logic_error("The demo event " + code + " leads nowhere");
    }

    Json built = Json::array();
    for (const Json &spec : store.at("orders"))
        built.push_back(build(spec));
    // The earlier orders follow the fixture's own, so find() meets the fixture's first if two
    // share an id.
    for (const Json &spec : earlierOrderSpecs(m_ctx))
        built.push_back(build(spec));
    for (Json &order : built) {
        // Builders come before the timeline and the offers: one may supply its own timeline, and
        // what it adds, such as reports, decides which events and tools are offered.
        for (const Builder &builder : m_builders)
            builder(order);
        if (!order.value("timeline", Json()).is_array())
            buildTimeline(order);
        refresh(order);
    }
    store["built"] = std::move(built);
    return store.at("built");
}

Json *OrderBook::find(const std::string &labId, const std::string &id)
{
    // Another lab's order gives the same null as an unknown id, so the caller cannot tell the two
    // apart.
    Json *order = find(id);
    return order && text(*order, "labId") == labId ? order : nullptr;
}

Json *OrderBook::find(const std::string &id)
{
    // The first call builds the whole book. The pointer goes into the stored list, so changes made
    // through it are kept.
    for (Json &order : orders())
        if (text(order, "id") == id)
            return &order;
    return nullptr;
}

Json OrderBook::build(const Json &spec)
{
    const Json &store = m_ctx.store("lab-orders");
    const Json &labels = store.at("labels");
    const std::string id = text(spec, "id");
    Json order;
    Plan plan;
    // An order comes either whole from a file of its own or from the shared template filled in by
    // the spec. The steps after this branch apply to both.
    if (spec.contains("file")) {
        order = fixtureFile(text(spec, "file"));
        order["timeline"] = nullptr;
        // The file's reports were made a while before the run.
        if (order.value("reports", Json()).is_array())
            for (Json &report : order["reports"]) {
                report["dateCreated"] = isoFromNow(-2 * 3600);
                // With several reports the order ends up with the date of the last one.
                order["reportGeneratedDate"] = report["dateCreated"];
            }
    } else {
        // The layers go from general to particular: the template, then the "blank" values over it,
        // then the spec. A later layer wins.
        order = fixtureFile(text(store, "template"));
        for (const auto &[key, value] : store.at("blank").items())
            order[key] = value;
        const std::string department = text(spec, "department");
        const std::string service = text(spec, "serviceType");
        const std::string payment = text(spec, "paymentOption");
        order["department"] = {{"label", labels.at("departments").at(department)}, {"value", department}};
        order["serviceType"] = {{"label", labels.at("serviceTypes").at(service)}, {"value", service}};
        order["paymentOption"] = {{"label", labels.at("payments").at(payment)}, {"value", payment}};
        // A key the spec leaves out is set to null, so no value of the template shows through.
        for (const char *key : {"workflowType", "channel", "checkoutSource", "partnerType", "archived",
                 "slaBreached", "specialInstructions", "equipmentDetails"})
            order[key] = spec.value(key, Json());
        // Replaces the null from the loop above: a missing "archived" means false.
        order["archived"] = spec.value("archived", false);
        const Json &person = spec.at("patient");
        // The patient's id ends in the last four characters of the order's id: "ord_1234" gives
        // "cp_1234". The order's id must have at least four characters, or substr() throws.
        order["patient"] = {{"id", "cp_" + id.substr(id.size() - 4)}, {"name", person.at("name")},
            {"email", person.value("email", Json())}, {"gender", person.value("gender", Json())},
            {"age", person.value("age", Json())}, {"dob", nullptr}, {"phone", person.at("phone")},
            {"primary", true}, {"default", true},
            {"whatsappOptedIn", person.value("whatsappOptedIn", false)}};
        // "place" is an index into the store's places, and an index past the end throws. Without
        // one the order has neither address nor location, which hides what needs them.
        const Json place = spec.value("place", Json());
        const Json &places = store.at("places");
        order["address"] = place.is_number() ? places.at(place.get<std::size_t>()).at("address") : Json();
        order["customerLocation"]
            = place.is_number() ? places.at(place.get<std::size_t>()).at("location") : Json();
        // A service with no entry adds no fees and keeps those of the template and the blank
        // values.
        const Json fees = store.at("fees").value(service, Json::object());
        for (const auto &[key, value] : fees.items())
            order[key] = value;
        // Clears any payment of the template; the spec's "set" or "paid" may still give one.
        order["paid"] = 0.0;
    }
    // A copy: the loop walks it.
    const Json changes = spec.value("set", Json::object());
    for (const auto &[key, value] : changes.items())
        order[key] = value;
    // Comes after "set", which may change the workflow type that decides the sample type. An order
    // without "tests" keeps the lines it already has.
    if (spec.contains("tests"))
        order["items"] = linesOf(spec.at("tests"), upper(text(order, "workflowType")) == "SAMPLE_BASED");
    // Written after "set", so a spec cannot change the id or the lab through it.
    order["id"] = id;
    order["labId"] = store.at("labId");
    order["labName"] = store.at("labName");

    // The run's clock.
    const qint64 createdAgo = qint64(spec.at("createdHoursAgo").get<double>() * 3600);
    // Times are counted back from now, so the orders look equally old whenever the tests run: 1.5
    // hours is 5400 seconds ago.
    order["createdAt"] = isoFromNow(-createdAgo);
    order["updatedAt"] = order["createdAt"];
    // Twelve minutes ago, or the time of placing for a younger order, so the check does not come
    // before the order.
    order["lastSlaCheckAt"] = isoFromNow(-std::min<qint64>(createdAgo, 12 * 60));
    // 0 is today, 1 tomorrow and -1 yesterday; without a number there is no appointment.
    const Json days = spec.value("appointmentInDays", Json());
    order["appointmentDate"] = days.is_number() ? Json(isoDate(days.get<qint64>())) : Json();
    // The slot is one of the lab's own (its slot settings), by its start.
    const std::string start = spec.value("slot", Json()).is_string()
        ? text(spec, "slot").substr(0, 5)
        : text(order.value("slot", Json::object()), "startAt");
    order["slot"] = nullptr;
    // An order without an appointment day gets no slot, and a start that none of the lab's shifts
    // has leaves it null.
    if (days.is_number() && !start.empty()) {
        const Json &labs = m_ctx.store("order-settings").at("labs");
        for (const Json &shift : labs.at(text(order, "labId")).at("shifts"))
            for (const Json &slot : shift.at("slots"))
                if (text(slot, "startAt") == start)
                    order["slot"] = slot;
    }

    // The agent is one of the lab's staff, where the order has one.
    order["phlebotomist"] = nullptr;
    order["technician"] = nullptr;
    const std::string agentId = text(spec, "agent");
    if (!agentId.empty()) {
        const Json *user = nullptr;
        for (const Json &u : m_ctx.store("lab-users").at("users"))
            if (text(u, "id") == agentId)
                user = &u;
        // A misspelt agent stops the build at once instead of leaving an order without one.
        if (!user)
            throw std::logic_error("The demo order " + id + " names an unknown agent " + agentId);
        // Home collection gets a phlebotomist, any other service a technician. An agent with no
        // known position has a null location.
        const bool phlebotomist = serviceOf(order) == "HOME_COLLECTION";
        const Json positions = m_ctx.store("tracking").value("agents", Json::object());
        order[phlebotomist ? "phlebotomist" : "technician"] = {{"id", agentId}, {"name", user->at("name")},
            {"phone", "+91" + text(*user, "phone")}, {"location", positions.value(agentId, Json())}};
    }

    // "paid" is an amount, or "all" of the total.
    const Json paid = spec.value("paid", order.value("paid", Json(0.0)));
    // "all" counts as 0 for now, because the total is not known until workOutMoney() has run.
    order["paid"] = paid.is_number() ? paid : Json(0.0);
    workOutMoney(order, store.value("commissionPercentage", 12.5));
    // The total is ready now, so the paid amount and the balance can be set from it. The
    // commission does not depend on what is paid and stays as it is.
    if (paid == "all") {
        order["paid"] = order.at("total");
        order["balance"] = 0.0;
    }
    // An order that is not breached loses any reason it came with. A breached one keeps its own,
    // or gets the store's common reason.
    const Json reason = order.value("slaBreachReason", Json());
    order["slaBreachReason"] = order.value("slaBreached", false) != true ? Json()
        : reason.is_string()                                             ? reason
                                                                         : Json(text(store, "breachReason"));

    // The status and what goes with it.
    const std::string status = text(spec, "status");
    // An unknown status throws here.
    const Json &entry = workflow().at("statuses").at(status);
    order["status"] = status;
    order["stage"] = entry.at("stage");
    order["statusLabel"] = entry.at("statusLabel");
    if (status == "CANCELLED" && !order.value("cancellationReason", Json()).is_string())
        order["cancellationReason"] = text(store, "cancellationReason");
    // Null makes orders() build the timeline, unless a builder supplies one. A timeline from the
    // file or from "set" does not survive this.
    order["timeline"] = nullptr;
    // Tools named in the spec replace the default ones; they are not added to them.
    for (const Json &tool : spec.value("tools", workflow().at("defaultTools")))
        plan.tools.push_back(tool);
    plan.extraEvents = spec.value("events", Json::array());
    plan.doneInSeconds = qint64(spec.value("doneInHours", 0.0) * 3600);
    // The plan is kept beside the order, not in it, so it is not served. It must be stored before
    // the timeline and the offers are made, since both look it up by id.
    m_plans[id] = plan;
    return order;
}

Json OrderBook::path(const Json &order)
{
    const Json &paths = workflow().at("paths");
    // The path for the service together with its workflow type wins, such as
    // "HOME_COLLECTION:SAMPLE_BASED"; then the service alone; then an empty path.
    const std::string key = serviceOf(order) + ":" + upper(text(order, "workflowType"));
    if (paths.contains(key))
        return paths.at(key);
    return paths.value(serviceOf(order), Json::array());
}

bool OrderBook::holds(const Json &order, const Json &when)
{
    // No conditions means the event or tool is offered. Otherwise each condition named has to be
    // met, and one that is not named does not count.
    if (!when.is_object())
        return true;
    if (when.contains("services") && !listed(when.at("services"), serviceOf(order)))
        return false;
    if (when.contains("workflowTypes")
        && !listed(when.at("workflowTypes"), upper(text(order, "workflowType"))))
        return false;
    // A condition can ask for either side: "balanceDue" true needs something left to pay, false
    // needs nothing left.
    const auto wants = [&when](const char *key, bool held) {
        return !when.contains(key) || when.at(key).get<bool>() == held;
    };
    const auto filled = [&order](const char *key) {
        const auto it = order.find(key);
        // An empty list does not count as filled, while an object counts even when it has no
        // fields. Null and a missing field do not.
        return it != order.end() && (it->is_array() ? !it->empty() : it->is_object());
    };
    const auto date = order.find("appointmentDate");
    return wants("balanceDue", number(order, "balance") > 0) && wants("agent", agentOf(order) != nullptr)
        && wants("appointment", date != order.end() && date->is_string())
        && wants("reports", filled("reports")) && wants("address", filled("address"))
        && wants("location", filled("customerLocation"));
}

Json OrderBook::eventRecord(const std::string &code, int displayOrder)
{
    const Json &e = workflow().at("events").at(code);
    // The label, icon, colour and action type must be in the workflow, as at() throws without
    // them. The other texts fall back to null and the flags to false.
    return {{"event", code}, {"targetScope", "PROVIDER"}, {"label", e.at("label")},
        {"description", e.value("description", Json())}, {"icon", e.at("icon")}, {"color", e.at("color")},
        {"actionType", e.at("actionType")}, {"requiresRemarks", e.value("requiresRemarks", false)},
        {"remarksPrompt", e.value("remarksPrompt", Json())}, {"displayOrder", displayOrder},
        {"requiresConfirmation", e.value("requiresConfirmation", false)},
        {"confirmationTitle", e.value("confirmationTitle", Json())},
        {"confirmationMessage", e.value("confirmationMessage", Json())}};
}

// Works out anew which events and tools the order offers. Call it after any change to the status,
// balance, agent, address or reports: run() accepts an event by this list, so an old list would
// let through or refuse the wrong ones.
void OrderBook::refresh(Json &order)
{
    const Json &wf = workflow();
    const Plan &plan = m_plans[text(order, "id")];
    std::vector<std::string> codes;
    // A code already in the list is skipped, so an event named by both the status and the common
    // list shows once, at its first place.
    const auto add = [&](const Json &list) {
        for (const Json &code : list)
            if (std::find(codes.begin(), codes.end(), code.get<std::string>()) == codes.end())
                codes.push_back(code.get<std::string>());
    };
    add(wf.at("statuses").at(text(order, "status")).at("events"));
    // A cancelled order is left with the events of its status alone, without the common ones or
    // the extras of its plan.
    if (text(order, "stage") != "CANCELLED") {
        add(wf.at("alwaysOffered"));
        add(plan.extraEvents);
    }
    // Static because whenOf() returns a reference, which must outlive the call when an entry has
    // no "when".
    static const Json always;
    const auto whenOf = [](const Json &entry) -> const Json & {
        const auto it = entry.find("when");
        return it != entry.end() ? *it : always;
    };
    // The display order counts the events that are kept, so there are no gaps: if the second of
    // three is not offered, the third gets number 2.
    Json events = Json::array();
    for (const std::string &code : codes)
        if (holds(order, whenOf(wf.at("events").at(code))))
            events.push_back(eventRecord(code, int(events.size()) + 1));
    order["allowedEvents"] = events;

    Json actions = Json::array();
    const Json &known = wf.at("tools");
    for (const Json &entry : plan.tools) {
        // A tool by its code, or by its code with changes of this order's.
        const std::string code = entry.is_string() ? entry.get<std::string>() : text(entry, "action");
        const Json &listedTool = entry.is_object() || !known.contains(code) ? entry : known.at(code);
        Json merged;
        // The order's own changes go over a copy of the known tool, so the workflow stays as it
        // was for other orders.
        if (entry.is_object() && known.contains(code)) {
            merged = known.at(code);
            merged.update(entry);
        }
        // A null `merged` means nothing was combined, and the tool is used as listed.
        const Json &tool = merged.is_null() ? listedTool : merged;
        if (!holds(order, whenOf(tool)))
            continue;
        // The payloads that name the order's own facts follow them.
        Json payload = tool.value("payload", Json());
        // These payloads are filled in on each refresh, so a new agent or a payment shows at once.
        // Where the order lacks the fact, the configured payload stays.
        const Json *agent = agentOf(order);
        if (code == "VIEW_AGENT_PROFILE" && agent)
            payload = {{"agentId", agent->at("id")}};
        else if (code == "COPY_PATIENT_ADDRESS" && order.value("address", Json()).is_object())
            payload = {{"address", order.at("address").value("formattedAddress", Json())}};
        else if (code == "VIEW_PATIENT_ADDRESS_ON_MAP" && order.value("customerLocation", Json()).is_object())
            payload = {{"lat", order.at("customerLocation").at("latitude")},
                {"lng", order.at("customerLocation").at("longitude")}};
        else if (code == "RAISE_DISPUTE")
            payload = {{"orderId", order.at("id")}, {"category", "ORDER_DISPUTE"}};
        else if (code == "COLLECT_PAYMENT" && payload.is_object() && payload.contains("amount"))
            payload["amount"] = order.at("balance");
        // size() is read before the tool is added, so the first one gets 1.
        actions.push_back({{"action", code}, {"targetScope", "PROVIDER"}, {"label", tool.at("label")},
            {"description", nullptr}, {"icon", tool.at("icon")}, {"color", tool.at("color")},
            {"actionType", tool.at("actionType")}, {"category", tool.at("category")}, {"payload", payload},
            {"enabled", tool.value("enabled", true)}, {"disabledReason", nullptr},
            {"displayOrder", int(actions.size()) + 1}});
    }
    order["allowedActions"] = actions;
}

// Does not ask whether the move is allowed; that is up to the caller, as run() does. The status is
// set first and the offers come last, since refresh() reads the new status.
void OrderBook::moveTo(Json &order, const std::string &status)
{
    const Json &entry = workflow().at("statuses").at(status);
    order["status"] = status;
    order["stage"] = entry.at("stage");
    order["statusLabel"] = entry.at("statusLabel");
    stepTo(order, status);
    refresh(order);
}

void OrderBook::settled(Json &order)
{
    // Needed even when the status stays: a payment or a new agent changes what is offered and the
    // amounts in the payloads.
    refresh(order);
    const std::string next = text(workflow().at("statuses").at(text(order, "status")), "whenSettled");
    // Moves one status on when nothing is left to pay and the present status names a next one.
    // With 150 still due the order stays where it is.
    if (number(order, "balance") <= 0 && !next.empty())
        moveTo(order, next);
}

namespace {

// One step of the timeline for a status, at the given time (none for a step still to come).
Json stepOf(const Json &workflow, const Json &order, const std::string &status, const char *state, Json when)
{
    const Json &step = workflow.at("statuses").at(status).at("step");
    Json subtitle = step.value("subtitle", Json());
    // The placeholder stands for the agent's name at this moment, or null when the order has no
    // agent.
    if (subtitle == "{agent}") {
        const Json *agent = agentOf(order);
        subtitle = agent ? agent->at("name") : Json();
    }
    // The status is kept in the metadata because the step's own "status" field holds its progress;
    // stepTo() finds a waiting step by it.
    Json metadata = {{"status", status}};
    return {{"title", step.at("title")}, {"subtitle", subtitle}, {"status", state}, {"timestamp", when},
        {"icon", step.value("icon", Json())}, {"iconFamily", "lucide"},
        {"color", step.value("color", Json())}, {"orderSequence", 0}, {"metadata", metadata}};
}

} // namespace

void OrderBook::buildTimeline(Json &order)
{
    const Json &wf = workflow();
    const Json &statuses = wf.at("statuses");
    const std::string status = text(order, "status");
    const Json route = path(order);
    // Where the order stands on its path: a status of its own lies after the one it names.
    std::vector<std::string> steps;
    for (const Json &s : route)
        steps.push_back(s.get<std::string>());
    auto at = std::find(steps.begin(), steps.end(), status);
    if (at == steps.end()) {
        const Json after = statuses.at(status).value("after", Json());
        auto anchor = after.is_string() ? std::find(steps.begin(), steps.end(), after.get<std::string>())
                                        : steps.end();
        // On a path A, B, C, a status that names B as "after" goes to position 2, giving A, B, it,
        // C. If it names none, or one not on this path, it goes to the front.
        const std::size_t position = anchor == steps.end() ? 0 : std::size_t(anchor - steps.begin()) + 1;
        steps.insert(steps.begin() + qint64(position), status);
        // insert() invalidates the old iterator, so it is taken anew.
        at = steps.begin() + qint64(position);
    }
    // A status that ends the path early leaves no steps to come.
    if (statuses.at(status).value("dropsPending", false))
        steps.erase(at + 1, steps.end());
    const std::size_t current = std::size_t(at - steps.begin());
    // The steps so far are spread from the order's placing to a little before now.
    const QDateTime placed
        = QDateTime::fromString(QString::fromStdString(text(order, "createdAt")), Qt::ISODate);
    // The span ends five minutes before now and is not negative, even for an order placed a minute
    // ago. Placed 65 minutes ago with three steps before the present one, the steps fall at 0, 20,
    // 40 and 60 minutes.
    qint64 span = std::max<qint64>(0, placed.secsTo(QDateTime::currentDateTimeUtc()) - 5 * 60);
    // "doneInHours" can shorten the span, so an old order is shown as finished soon after its
    // placing and not just now.
    if (const qint64 done = m_plans[text(order, "id")].doneInSeconds; done > 0)
        span = std::min(span, done);
    Json timeline = Json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const char *state = i < current ? "COMPLETED" : i == current ? "ACTIVE" : "PENDING";
        // Nothing follows a final status, so its step is shown as done and not as under way.
        if (i == current && statuses.at(status).value("final", false))
            state = "COMPLETED";
        Json when;
        // Steps still to come have no time. The check on `current` avoids a division by zero when
        // the order stands at its first step.
        if (i <= current)
            when = placed.addSecs(current ? span * qint64(i) / qint64(current) : 0)
                       .toString(Qt::ISODateWithMs)
                       .toStdString();
        timeline.push_back(stepOf(wf, order, steps.at(i), state, when));
    }
    int sequence = 0;
    for (Json &step : timeline)
        step["orderSequence"] = ++sequence;
    if (!timeline.empty())
        timeline[0]["metadata"]["date"] = placed.date().toString(Qt::ISODate).toStdString();
    order["timeline"] = timeline;
    // The last change is the moment the present step was reached. At the first step it stays at
    // the time of placing.
    if (current > 0)
        order["updatedAt"] = timeline.at(current).at("timestamp");
}

void OrderBook::stepTo(Json &order, const std::string &status)
{
    const Json &wf = workflow();
    // Works on a copy, which is written back at the end.
    Json timeline = order.value("timeline", Json());
    if (!timeline.is_array())
        timeline = Json::array();
    const std::string now = isoFromNow(0);
    // The step under way is closed before the new one opens, so that two are not active at once.
    for (Json &step : timeline)
        if (text(step, "status") == "ACTIVE") {
            step["status"] = "COMPLETED";
            if (!step.value("timestamp", Json()).is_string())
                step["timestamp"] = now;
        }
    // The step waiting for this status, else a new one after the steps so far.
    std::size_t at = timeline.size();
    for (std::size_t i = 0; i < timeline.size(); ++i) {
        const Json &step = timeline.at(i);
        // Steps already done do not match, so an order that returns to an earlier status gets a
        // new step and keeps its history.
        if (text(step, "status") == "PENDING"
            && text(step.value("metadata", Json::object()), "status") == status) {
            at = i;
            break;
        }
    }
    if (at < timeline.size()) {
        // Steps that were jumped over count as done: going from A straight to C completes a
        // waiting B.
        for (std::size_t i = 0; i < at; ++i)
            if (text(timeline.at(i), "status") == "PENDING")
                timeline[i]["status"] = "COMPLETED";
        timeline[at]["status"] = "ACTIVE";
        timeline[at]["timestamp"] = now;
        // A step that names the agent names the one the order has now.
        const Json fresh = stepOf(wf, order, status, "ACTIVE", now);
        // A null subtitle does not wipe out the one the step already has.
        if (!fresh.at("subtitle").is_null())
            timeline[at]["subtitle"] = fresh.at("subtitle");
    } else {
        // The new step goes behind the last one that is not pending: with two done and one waiting
        // it is put at index 2, ahead of the waiting one.
        std::size_t after = 0;
        for (std::size_t i = 0; i < timeline.size(); ++i)
            if (text(timeline.at(i), "status") != "PENDING")
                after = i + 1;
        timeline.insert(timeline.begin() + qint64(after), stepOf(wf, order, status, "ACTIVE", now));
        at = after;
    }
    const Json &entry = wf.at("statuses").at(status);
    // The new step is active by now, so it is kept while the waiting ones go.
    if (entry.value("dropsPending", false)) {
        Json kept = Json::array();
        for (const Json &step : timeline)
            if (text(step, "status") != "PENDING")
                kept.push_back(step);
        timeline = kept;
    }
    if (entry.value("final", false))
        for (Json &step : timeline)
            if (text(step, "status") == "ACTIVE")
                step["status"] = "COMPLETED";
    // Inserted and dropped steps shift the rest, so the numbers are given out again from 1.
    int sequence = 0;
    for (Json &step : timeline)
        step["orderSequence"] = ++sequence;
    order["timeline"] = timeline;
}

// Takes one event on an order. The checks up to the remarks change nothing on the order; then come
// the handler, the move and the settling, and the answer last, so it shows the finished state.
void OrderBook::run(Json &order, const std::string &code, const Json &request, FakeRoute &route)
{
    const Json &wf = workflow();
    // A typed segment gets the fields as its body, the generic transition as its metadata.
    Json sent = request.value("metadata", Json()).is_object() ? request.at("metadata") : request;
    // Remarks sent beside the metadata win over remarks inside it.
    if (request.contains("remarks"))
        sent["remarks"] = request.at("remarks");
    bool offered = false;
    // Compares with the list of the last refresh(), which is what the client was shown.
    for (const Json &event : order.value("allowedEvents", Json::array()))
        offered = offered || text(event, "event") == code;
    // An event not on offer is refused in the body with status 200; a missing permission below
    // gets 403.
    if (!offered || !wf.at("events").contains(code)) {
        route.reply(200, refusal(message("notAllowed")));
        return;
    }
    const Json &event = wf.at("events").at(code);
    // The order offers only what the account's role may take on it; a forced event is refused.
    if (!m_ctx.grants(text(event, "capability"), order)) {
        route.reply(403, refusal(message("notPermitted")));
        return;
    }
    // Remarks made of spaces alone count as missing.
    const QString remarks = QString::fromStdString(text(sent, "remarks")).trimmed();
    const bool needsRemarks = event.value("requiresRemarks", false)
        || OrderEventEndpoint::alwaysRequiresRemarks(QString::fromStdString(code));
    if (needsRemarks && remarks.isEmpty()) {
        route.reply(200, refusal(message("remarksRequired")));
        return;
    }
    // Empty means the event has no status of its own to lead to; the handler may still name one.
    std::string next = event.value("to", Json()).is_string() ? text(event, "to") : std::string();
    Plan &plan = m_plans[text(order, "id")];
    // A resumed order goes back to the status it was held in, in place of the workflow's target.
    if (code == "RESUME" && !plan.heldFrom.empty())
        next = plan.heldFrom;
    // The handler gets `next` by reference and may change it: "ASSIGN_AGENT" picks it by the kind
    // of agent. A returned text is a refusal, and the order is then not moved.
    if (const auto handler = m_handlers.find(code); handler != m_handlers.end())
        if (const std::optional<std::string> refused = handler->second(order, sent, next)) {
            route.reply(200, refusal(*refused));
            return;
        }
    // Stands after the handler, so a refused hold is not remembered, and before the move, which
    // overwrites the status to remember.
    if (code == "ON_HOLD")
        plan.heldFrom = text(order, "status");
    if (event.value("recordsReason", false))
        order["cancellationReason"] = remarks.toStdString();
    // An event that leads to the present status adds no step to the timeline.
    if (!next.empty() && next != text(order, "status"))
        moveTo(order, next);
    // Runs even without a move, as the handler may have changed the money or the agent. It can
    // move the order once more when nothing is left to pay.
    settled(order);
    // Set after the moves and before the answer, so the order sent back carries the new time.
    order["updatedAt"] = isoFromNow(0);
    route.reply(200,
        event.value("answersWithoutOrder", false) ? envelope(nullptr, text(event, "message"))
                                                  : envelope(order, text(event, "message")));
}

Json OrderBook::rowOf(const Json &order)
{
    Json items = Json::array();
    // Fields read with at() must be in the order, or the row throws; those read with value()
    // become null when missing.
    for (const Json &item : order.at("items"))
        items.push_back(item.at("testName"));
    const Json &slot = order.at("slot");
    Json row = Json::object();
    for (const char *key :
        {"id", "labName", "labId", "department", "serviceType", "channel", "checkoutSource", "partnerType"})
        row[key] = order.value(key, Json());
    row["patientName"] = order.at("patient").at("name");
    row["patientPhone"] = order.at("patient").value("phone", Json());
    row["slotBookedByConsumer"] = order.value("slotBookedByConsumer", Json());
    for (const char *key : {"status", "stage", "statusLabel", "total", "paid", "balance"})
        row[key] = order.at(key);
    for (const char *key : {"platformDiscount", "providerOrderAmount"})
        row[key] = order.value(key, Json());
    // A slot from "09:00" to "10:00" is shown as "09:00 - 10:00".
    row["appointmentSlot"]
        = slot.is_object() ? Json(text(slot, "startAt") + " - " + text(slot, "endAt")) : Json();
    row["appointmentDate"] = order.value("appointmentDate", Json());
    row["paymentOption"] = order.at("paymentOption");
    row["createdAt"] = order.at("createdAt");
    row["prescriberType"] = order.value("prescriberType", Json());
    // A missing doctor gives null, not an empty name; the agents' names below work the same way.
    row["prescribedDoctorName"] = orNull(nameOf(order.value("prescribedDoctor", Json())));
    row["items"] = items;
    row["itemCount"] = items.size();
    // Copied as it stands, so the order must have been refreshed after its last change.
    row["allowedEvents"] = order.value("allowedEvents", Json());
    row["archived"] = order.value("archived", false);
    row["rated"] = order.value("rated", Json());
    row["phlebotomistName"] = orNull(nameOf(order.value("phlebotomist", Json())));
    row["technicianName"] = orNull(nameOf(order.value("technician", Json())));
    row["slaBreached"] = order.value("slaBreached", Json());
    row["slaBreachReason"] = order.value("slaBreachReason", Json());
    return row;
}

} // namespace halvo::test::demo
