// The demo lab's holidays and availability (tests/fixtures/demo/holidays.json): its weekly off
// days and scheduled holiday ranges, changed by the weekly save, the add and the delete; and its
// operational status, changed by the update, where a preset span ends at now plus the span.

#include "demo/democontext.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace halvo::test::demo {

namespace {

// Matched letter for letter by isOneOf, so "Monday" or "monday" is refused.
const char *const kWeekdays[]
    = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
// The statuses an update may name. "ACCEPTING_ORDERS" alone leaves the lab open for orders, and
// "TEMPORARILY_UNAVAILABLE" alone can carry an end time.
const char *const kStatuses[] = {
    "ACCEPTING_ORDERS", "TEMPORARILY_UNAVAILABLE", "BUSY", "CLOSED", "HOLIDAY", "MAINTENANCE", "EMERGENCY"};

// Returns a reference into the run's store, so what one handler changes the next request sees. A
// copy here would lose every write.
Json &document(DemoContext &ctx)
{
    return ctx.store("holidays");
}

// The lab's holidays, made empty for a lab without any.
Json &holidaysOf(DemoContext &ctx, const std::string &lab)
{
    Json &all = document(ctx).at("holidays");
    // Even a plain read adds the empty entry, so an unknown lab reads as one without holidays.
    // Adding a key to an ordered_json object can move its other values, so a reference got for one
    // lab must not be kept across a call for another.
    if (!all.contains(lab))
        all[lab] = {{"weekly", Json::array()}, {"schedule", Json::array()}};
    return all.at(lab);
}

// Takes text that is a real calendar date: "2025-02-28" passes, "2025-02-30" does not. The fixed
// yyyy-MM-dd form is also what lets the add route compare two dates as text.
bool isDay(const Json &value)
{
    return value.is_string()
        && QDate::fromString(QString::fromStdString(value.get<std::string>()), QStringLiteral("yyyy-MM-dd"))
               .isValid();
}

bool isOneOf(const Json &value, const char *const *names, std::size_t count)
{
    // The type test comes first because get<std::string>() throws on a value that is not text.
    return value.is_string() && std::find(names, names + count, value.get<std::string>()) != names + count;
}

// Seconds of a preset span; 0 for none.
qint64 spanOf(const std::string &preset)
{
    if (preset == "MINUTES_30")
        return 30 * 60;
    if (preset == "HOUR_1")
        return 3600;
    if (preset == "HOURS_6")
        return 6 * 3600;
    if (preset == "HOURS_12")
        return 12 * 3600;
    if (preset == "HOURS_24")
        return 24 * 3600;
    if (preset == "DAYS_2")
        return 48 * 3600;
    // An absent or unknown preset ends here too, which sends the update route on to the explicit
    // end time.
    return 0;
}

// Writes local time without an offset, such as "2025-03-01T14:05:09.250".
std::string localText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

void addHolidays(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("provider", "getLabHoliday") + QStringLiteral("/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            route.reply(200, holidaysOf(ctx, request.param(QStringLiteral("labId")).toStdString()));
        });
    ctx.guarded("PUT", ctx.endpoint("provider", "updateWeeklyHolidays"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json update = body(request);
            // value() throws on anything but an object, so any other body becomes a null here and
            // fails the is_array() test below.
            const Json weekdays = update.is_object() ? update.value("weekdays", Json()) : Json();
            // An empty list passes, since all_of holds for no elements; that is how a lab clears
            // its weekly off days.
            const bool valid = weekdays.is_array() && text(update, "vertical") == "LAB_TEST"
                && !text(update, "entityId").empty()
                && std::all_of(weekdays.begin(), weekdays.end(), [](const Json &day) {
                       return isOneOf(day, kWeekdays, std::size(kWeekdays));
                   });
            if (!valid) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            // The sent list replaces the old one whole; days left out of it are no longer off.
            holidaysOf(ctx, text(update, "entityId"))["weekly"] = weekdays;
            route.reply(200, envelope(nullptr, "Weekly holidays updated successfully"));
        });
    ctx.guarded("POST", ctx.endpoint("provider", "addScheduleHoliday"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json add = body(request);
            if (!add.is_object() || text(add, "vertical") != "LAB_TEST" || text(add, "entityId").empty()
                || !isDay(add.value("start", Json())) || !isDay(add.value("end", Json()))) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            // Zero-padded dates sort as text in calendar order: "2025-09-30" comes before
            // "2025-10-01". Equal dates pass and make a one-day holiday. The refusal travels with
            // status 200, so a client has to read the body to notice it.
            if (text(add, "end") < text(add, "start")) {
                route.reply(200, refusal("End date must not be before the start date"));
                return;
            }
            Json &doc = document(ctx);
            // One counter serves all labs and moves only once the request has passed its checks.
            // It never goes back, so a deleted holiday's id is not given out again.
            const int id = doc.value("nextId", 1);
            doc["nextId"] = id + 1;
            Json holiday = {{"id", id}, {"vertical", "LAB_TEST"}, {"entityId", text(add, "entityId")},
                {"start", text(add, "start")}, {"end", text(add, "end")}};
            holidaysOf(ctx, text(add, "entityId")).at("schedule").push_back(holiday);
            route.reply(200, envelope(holiday, "Holiday added successfully"));
        });
    ctx.guarded("DELETE", ctx.endpoint("provider", "deleteHoliday") + QStringLiteral("/{labId}/{id}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json &schedule
                = holidaysOf(ctx, request.param(QStringLiteral("labId")).toStdString()).at("schedule");
            const std::string id = request.param(QStringLiteral("id")).toStdString();
            // The path's id is compared as text with the stored number: "7" finds 7, "07" finds
            // nothing.
            const auto found = std::find_if(schedule.begin(), schedule.end(), [&](const Json &holiday) {
                return std::to_string(holiday.value("id", 0)) == id;
            });
            if (found == schedule.end()) {
                route.reply(404, refusal("Holiday not found"));
                return;
            }
            schedule.erase(found);
            route.reply(200, envelope(nullptr, "Holiday deleted successfully"));
        });
}

// Unlike the holidays, availability is not made up at first use: a lab without a record gets 404
// on both routes.
void addAvailability(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("labAvailability", "getAvailability") + QStringLiteral("/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json &all = document(ctx).at("availability");
            const std::string lab = request.param(QStringLiteral("labId")).toStdString();
            if (!all.contains(lab)) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            route.reply(200, envelope(all.at(lab)));
        });
    ctx.guarded("PUT", ctx.endpoint("labAvailability", "updateAvailability") + QStringLiteral("/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json &all = document(ctx).at("availability");
            const std::string lab = request.param(QStringLiteral("labId")).toStdString();
            if (!all.contains(lab)) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            const Json update = body(request);
            if (!update.is_object()
                || !isOneOf(update.value("status", Json()), kStatuses, std::size(kStatuses))) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            const std::string status = text(update, "status");
            // Stays null for every status but "TEMPORARILY_UNAVAILABLE", so a preset sent along
            // with "BUSY" has no effect.
            Json until = nullptr;
            if (status == "TEMPORARILY_UNAVAILABLE") {
                const qint64 span = spanOf(text(update, "durationPreset"));
                const Json asked = update.value("unavailableUntil", Json());
                // A known preset wins over an explicit end: "HOURS_6" sent at 10:00 gives 16:00,
                // whatever "unavailableUntil" says. With neither, the unavailability has no end.
                if (span > 0) {
                    until = localText(QDateTime::currentDateTime().addSecs(span));
                } else if (asked.is_string()) {
                    const QDateTime when = QDateTime::fromString(
                        QString::fromStdString(asked.get<std::string>()), Qt::ISODateWithMs);
                    // Text that does not parse gets the same refusal as a time already past.
                    if (!when.isValid() || when < QDateTime::currentDateTime()) {
                        route.reply(200, refusal("The end of the unavailability must lie in the future"));
                        return;
                    }
                    until = asked;
                }
            }
            // The record is touched only after every check, so a refused update leaves it as it
            // was.
            Json &record = all.at(lab);
            record["currentStatus"] = status;
            // The flags are worked out from the status and the end, not taken from the request.
            // "BUSY" gives acceptingOrders false, overrideActive true and autoRevertScheduled
            // false.
            record["acceptingOrders"] = status == "ACCEPTING_ORDERS";
            record["temporaryUnavailableUntil"] = until;
            record["autoRevertScheduled"] = !until.is_null();
            record["overrideActive"] = status != "ACCEPTING_ORDERS";
            const Json reason = update.value("reason", Json());
            // An update without a textual reason clears the earlier one.
            record["statusReason"] = reason.is_string() ? reason : Json();
            route.reply(200, envelope(record, "Availability updated"));
        });
}

} // namespace

void addHolidayRoutes(DemoContext &ctx)
{
    addHolidays(ctx);
    addAvailability(ctx);
}

} // namespace halvo::test::demo
