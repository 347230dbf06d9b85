// The demo lab's appointment calendar: the seven bookable days from the run's date, and for each
// day the lab's shifts and slots as its slot settings hold them (order-settings.json, so edits
// there show here), a few of them booked out on each day. Scheduling, rescheduling and the
// reschedule request move the full orders of orderworkflow.cpp for the rest of the run.

#include "demo/democontext.h"

#include <QDate>
#include <QLocale>

namespace halvo::test::demo {

namespace {

constexpr int kBookableDays = 7;

QDate firstDay()
{
    return QDate::currentDate();
}

// The day's index among the bookable days, or -1.
int dayIndex(const std::string &value)
{
    const QDate date = QDate::fromString(QString::fromStdString(value), Qt::ISODate);
    if (!date.isValid())
        return -1;
    const qint64 index = firstDay().daysTo(date);
    return index >= 0 && index < kBookableDays ? int(index) : -1;
}

// The lab's shifts on a bookable day: its slot settings, with some slots booked out that day.
Json shiftsOn(DemoContext &ctx, const std::string &labId, int day)
{
    Json shifts = Json::array();
    const Json &labs = ctx.store("order-settings").at("labs");
    if (day < 0 || !labs.contains(labId))
        return shifts;
    int position = 0;
    for (const Json &shift : labs.at(labId).at("shifts")) {
        Json slotList = Json::array();
        for (Json slot : shift.at("slots")) {
            const bool bookedOut = (day * 3 + position++) % 7 == 2;
            slot["available"] = slot.value("available", false) && !bookedOut;
            slotList.push_back(slot);
        }
        shifts.push_back({{"shift", shift.at("shift")}, {"slots", slotList}});
    }
    return shifts;
}

// The available slot with this id on that day, or null.
Json slotOn(DemoContext &ctx, const std::string &labId, const std::string &date, const std::string &slotId)
{
    for (const Json &shift : shiftsOn(ctx, labId, dayIndex(date)))
        for (const Json &slot : shift.at("slots"))
            if (text(slot, "id") == slotId && slot.value("available", false))
                return slot;
    return nullptr;
}

std::string message(const Json &workflow, const std::string &code)
{
    return workflow.at("events").at(code).at("message").get<std::string>();
}

bool requiresRemarks(const Json &workflow, const std::string &code)
{
    return workflow.at("events").at(code).value("requiresRemarks", false);
}

// The stage of the order's status, as it is when no reschedule request is pending.
Json statusStage(const Json &order, const Json &workflow)
{
    return workflow.at("statuses").at(text(order, "status")).at("stage");
}

} // namespace

void addAppointmentRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("labOrder", "getAppointmentDates"),
        [](const RecordedRequest &, FakeRoute &route) {
            const QLocale english(QLocale::English, QLocale::UnitedStates);
            Json dates = Json::array();
            for (int day = 0; day < kBookableDays; ++day) {
                const QDate date = firstDay().addDays(day);
                dates.push_back(
                    {{"label", english.toString(date, QStringLiteral("ddd, d MMM")).toStdString()},
                        {"value", date.toString(Qt::ISODate).toStdString()}});
            }
            route.reply(200, dates);
        });
    ctx.guarded("GET", ctx.endpoint("labOrder", "getSlots") + QStringLiteral("/{labId}/{orderId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json &live = ctx.store("orderworkflow")["live"];
            const std::string orderId = request.param(QStringLiteral("orderId")).toStdString();
            const std::string labId = request.param(QStringLiteral("labId")).toStdString();
            if (!live.contains(orderId) || text(live.at(orderId), "labId") != labId) {
                route.reply(404, refusal("Order not found"));
                return;
            }
            const std::string date = request.query.queryItemValue(QStringLiteral("date")).toStdString();
            route.reply(200, shiftsOn(ctx, labId, dayIndex(date)));
        });
}

bool answerAppointmentEvent(
    DemoContext &ctx, Json &order, const std::string &code, const Json &request, FakeRoute &route)
{
    if (code != "SCHEDULED" && code != "RESCHEDULED" && code != "REQUEST_RESCHEDULE")
        return false;
    Json &workflow = ctx.store("orderworkflow");
    bool allowed = false;
    for (const Json &event : order.at("allowedEvents"))
        allowed = allowed || text(event, "event") == code;
    if (!allowed) {
        route.reply(200, refusal("This action is not allowed on the order now"));
        return true;
    }
    const std::string labId = text(order, "labId");
    if (code == "REQUEST_RESCHEDULE") {
        const Json metadata = request.value("metadata", Json());
        const std::string date = metadata.is_object() ? text(metadata, "requestedDate") : "";
        const std::string slotId = metadata.is_object() ? text(metadata, "requestedSlotId") : "";
        if (slotOn(ctx, labId, date, slotId).is_null()) {
            route.reply(200, refusal("Choose an available date and slot for the new appointment"));
            return true;
        }
        if (requiresRemarks(workflow, code) && text(request, "remarks").empty()) {
            route.reply(200, refusal("A reason is required to request a reschedule"));
            return true;
        }
        workflow["rescheduleRequests"][text(order, "id")]
            = {{"metadata", metadata}, {"remarks", request.value("remarks", Json())}};
        order["stage"] = "RESCHEDULE_PENDING";
        if (request.contains("remarks"))
            order["rescheduleReason"] = request.at("remarks");
        route.reply(200, envelope(order, message(workflow, code)));
        return true;
    }
    // Scheduling and rescheduling send the picked slot itself.
    const std::string date = text(request, "appointmentDate");
    const Json slot = slotOn(ctx, labId, date, text(request, "slotId"));
    if (slot.is_null() || text(request, "orderId") != text(order, "id")) {
        route.reply(200, refusal("Choose an available date and slot for the appointment"));
        return true;
    }
    const bool moved = code == "RESCHEDULED" || !order.value("appointmentDate", Json()).is_null();
    order["appointmentDate"] = date;
    order["slot"] = slot;
    order["slotBookedByConsumer"] = false;
    if (moved)
        order["reScheduleCount"] = order.value("reScheduleCount", Json(0)).is_number()
            ? order.at("reScheduleCount").get<int>() + 1
            : 1;
    if (workflow.contains("rescheduleRequests"))
        workflow["rescheduleRequests"].erase(text(order, "id"));
    order["stage"] = statusStage(order, workflow);
    route.reply(200, envelope(order, message(workflow, code)));
    return true;
}

} // namespace halvo::test::demo
