// The demo lab's appointment calendar: the seven bookable days from the run's date, and for each
// day the lab's shifts and slots as its slot settings hold them (order-settings.json, so edits
// there show here), a few of them booked out on each day. Scheduling, rescheduling and the
// reschedule request change the order book's orders for the rest of the run.

#include "demo/democontext.h"
#include "demo/orderbook.h"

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

// The stage of the order's status, as it is when no reschedule request is pending.
Json statusStage(DemoContext &ctx, const Json &order)
{
    return ctx.orders().workflow().at("statuses").at(text(order, "status")).at("stage");
}

void addAppointmentEvents(DemoContext &ctx)
{
    OrderBook &book = ctx.orders();
    book.onEvent("REQUEST_RESCHEDULE",
        [&ctx](Json &order, const Json &request, std::string &) -> std::optional<std::string> {
            const std::string date = text(request, "requestedDate");
            const std::string slotId = text(request, "requestedSlotId");
            // A request from the quick actions names no time (the patient picks it later); one
            // that names a time names an available slot.
            const bool timed = !date.empty() || !slotId.empty();
            if (timed && slotOn(ctx, text(order, "labId"), date, slotId).is_null())
                return std::string("Choose an available date and slot for the new appointment");
            // The order waits for the patient's answer.
            order["stage"] = "RESCHEDULE_PENDING";
            if (request.contains("remarks"))
                order["rescheduleReason"] = request.at("remarks");
            return std::nullopt;
        });
    // Scheduling and rescheduling send the picked slot itself.
    for (const char *code : {"SCHEDULED", "RESCHEDULED"})
        book.onEvent(code,
            [&ctx, code = std::string(code)](
                Json &order, const Json &request, std::string &) -> std::optional<std::string> {
                const std::string date = text(request, "appointmentDate");
                const Json slot = slotOn(ctx, text(order, "labId"), date, text(request, "slotId"));
                if (slot.is_null() || text(request, "orderId") != text(order, "id"))
                    return std::string("Choose an available date and slot for the appointment");
                const bool moved = code == "RESCHEDULED" || !order.value("appointmentDate", Json()).is_null();
                order["appointmentDate"] = date;
                order["slot"] = slot;
                order["slotBookedByConsumer"] = false;
                if (moved)
                    order["reScheduleCount"] = order.value("reScheduleCount", Json(0)).is_number()
                        ? order.at("reScheduleCount").get<int>() + 1
                        : 1;
                order["stage"] = statusStage(ctx, order);
                return std::nullopt;
            });
}

} // namespace

void addAppointmentRoutes(DemoContext &ctx)
{
    addAppointmentEvents(ctx);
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
            const std::string orderId = request.param(QStringLiteral("orderId")).toStdString();
            const std::string labId = request.param(QStringLiteral("labId")).toStdString();
            if (!ctx.orders().find(labId, orderId)) {
                route.reply(404, refusal(ctx.orders().message("notFound")));
                return;
            }
            const std::string date = request.query.queryItemValue(QStringLiteral("date")).toStdString();
            route.reply(200, shiftsOn(ctx, labId, dayIndex(date)));
        });
}

} // namespace halvo::test::demo
