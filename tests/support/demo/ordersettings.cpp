// The demo lab's order notification switches and appointment slots
// (tests/fixtures/demo/order-settings.json): the notification events of lab-test orders, each
// event's channels with one switch per role (made from the fixture's events, channels and roles
// at first use; some off, some locked), the lab's shifts with their slots, and the lab's
// "slot_collection_fee" entity configuration. Updates apply the changed switches and replace the
// changed slots; both are kept for the run.

#include "demo/democontext.h"

namespace halvo::test::demo {

namespace {

// This returns a reference into the context's store, not a copy, so what the update handlers write
// through labOf and notificationsOf is what later requests read.
Json &document(DemoContext &ctx)
{
    return ctx.store("order-settings");
}

// The contains test comes first because at() throws on a missing key. Null stands for an unknown
// lab, and every caller must test for it: the list reads answer with an empty array, the updates
// and the entity configuration with a 404. The pointer leads into the store, so writes through it
// are kept.
Json *labOf(DemoContext &ctx, const std::string &lab)
{
    Json &labs = document(ctx).at("labs");
    return labs.contains(lab) ? &labs.at(lab) : nullptr;
}

// Lower-cases the text and turns spaces and hyphens into underscores, leaving other characters
// such as "/" alone: "Order-Placed now" becomes "order_placed_now". The cast is needed because
// std::tolower is undefined for negative char values.
std::string slug(std::string text)
{
    for (char &c : text)
        c = c == ' ' || c == '-' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Compares whole JSON values, so only an array entry that is exactly this string matches; case and
// spelling count.
bool listed(const Json &list, const std::string &key)
{
    return std::find(list.begin(), list.end(), Json(key)) != list.end();
}

// The lab's channels of every event, made once from the fixture's tables.
Json &notificationsOf(DemoContext &ctx, const std::string &labId, Json &lab)
{
    // The early return keeps the switches already changed; building the table again would reset
    // them to the fixture's positions.
    if (lab.contains("notifications"))
        return lab.at("notifications");
    const Json &doc = document(ctx);
    // The tag is what follows the first underscore of the lab id: "lab_demo_1" gives "demo_1".
    // Without an underscore find() returns npos, adding 1 wraps to 0, and the whole id is taken.
    const std::string tag = labId.substr(labId.find('_') + 1);
    Json all = Json::object();
    for (const Json &event : doc.at("events")) {
        const std::string value = text(event, "value");
        Json channels = Json::array();
        for (const Json &channel : doc.at("channels")) {
            const std::string code = text(channel, "code");
            Json notifications = Json::array();
            for (const Json &role : doc.at("roles")) {
                // The fixture's "locked" and "inactive" lists are matched against this raw
                // event/code/role form; only the notification id goes through slug().
                const std::string key = value + "/" + code + "/" + text(role, "userRole");
                // A lock wins over the inactive list: a key in both gives an active, disabled
                // switch, a key only in "inactive" gives one that is off but can be changed, and a
                // key in neither gives one that is on and can be changed.
                const bool locked = listed(lab.at("locked"), key);
                notifications.push_back(
                    {{"id", "ntf_" + tag + "_" + slug(value + "_" + code + "_" + text(role, "userRole"))},
                        {"notificationChannel", code}, {"event", value}, {"entityId", labId},
                        {"providerId", text(lab, "providerId")}, {"userRole", text(role, "userRole")},
                        {"userScope", text(role, "userScope")}, {"vertical", "LAB_TEST"},
                        {"active", locked || !listed(lab.at("inactive"), key)}, {"disabled", locked}});
            }
            channels.push_back({{"channel", text(channel, "channel")}, {"notifications", notifications}});
        }
        // Keyed by the event's value, which is how both notification handlers look up the
        // channels.
        all[value] = channels;
    }
    // The table is copied into the lab, and the reference returned must be to that copy: the local
    // one ends with this function.
    lab["notifications"] = all;
    return lab.at("notifications");
}

// The notification of an event by its id, or null.
Json *notificationIn(Json &channels, const std::string &id)
{
    // The loops run by reference so that the pointer returned leads into the stored channels,
    // where the update handler sets "active" through it.
    for (Json &channel : channels)
        for (Json &notification : channel.at("notifications"))
            if (text(notification, "id") == id)
                return &notification;
    return nullptr;
}

// The refusal's message of a switch update, or empty when every value names a known, unlocked
// notification of the event with a yes-or-no position.
std::string switchProblem(const Json &update, Json &channels)
{
    // A missing "values" reads as null here, so it is refused just like one of the wrong type.
    if (!update.value("values", Json()).is_array())
        return "Malformed request";
    for (const Json &value : update.at("values")) {
        // The object test must stand first, since value() throws on anything that is not an
        // object.
        if (!value.is_object() || !value.value("active", Json()).is_boolean())
            return "Malformed request";
        const Json *notification = notificationIn(channels, text(value, "id"));
        if (!notification)
            return "Unknown notification: " + text(value, "id");
        // A locked switch may be sent back in its present position, so a client can submit all the
        // switches of an event; only a differing position is refused.
        if (notification->value("disabled", false) && notification->at("active") != value.at("active"))
            return "This notification cannot be changed";
    }
    return {};
}

// Searches every shift, so the caller needs only the slot's id. The pointer leads into the shifts
// passed in, and the update handler overwrites the slot through it.
Json *slotIn(Json &shifts, const std::string &id)
{
    for (Json &shift : shifts)
        for (Json &slot : shift.at("slots"))
            if (text(slot, "id") == id)
                return &slot;
    return nullptr;
}

bool wholeOrNull(const Json &value)
{
    return value.is_null() || (value.is_number_integer() && value.get<qint64>() >= 0);
}

// Unlike wholeOrNull this allows fractions, so 12.5 passes; -1 and "12" are still refused.
bool amountOrNull(const Json &value)
{
    return value.is_null() || (value.is_number() && value.get<double>() >= 0);
}

// The refusal's message of a slot update, or empty when every slot is a known one, whole.
std::string slotProblem(const Json &update, Json &shifts)
{
    if (!update.is_object() || !update.value("slots", Json()).is_array())
        return "Malformed request";
    for (const Json &slot : update.at("slots")) {
        // A threshold or fee left out reads as null and passes, while "available" has no such
        // default and must be sent as a boolean.
        if (!slot.is_object() || !slot.value("available", Json()).is_boolean()
            || !wholeOrNull(slot.value("orderThreshold", Json()))
            || !amountOrNull(slot.value("collectionFee", Json())))
            return "Malformed request";
        // These keys must be present because the slot sent replaces the stored one whole; a key
        // missing here would be missing from every later read.
        for (const char *key : {"vertical", "slotId", "shift", "startAt", "endAt"})
            if (!slot.value(key, Json()).is_string())
                return "Malformed request";
        if (!slotIn(shifts, text(slot, "id")))
            return "Unknown slot: " + text(slot, "id");
    }
    return {};
}

} // namespace

// The handlers hold the context by reference, so it must outlive the routes. The switches and
// slots they change live in its store, not in the handlers.
void addOrderSettingsRoutes(DemoContext &ctx)
{
    ctx.guarded("GET", ctx.endpoint("orderConfig", "notificationEvents"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const bool lab = request.query.queryItemValue(QStringLiteral("vertical")) == u"LAB_TEST";
            route.reply(200, lab ? document(ctx).at("events") : Json::array());
        });

    ctx.guarded("GET", ctx.endpoint("orderConfig", "notificationChannels"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string labId = request.query.queryItemValue(QStringLiteral("entityId")).toStdString();
            const std::string event = request.query.queryItemValue(QStringLiteral("event")).toStdString();
            Json *lab = labOf(ctx, labId);
            // An unknown lab or another vertical is answered with an empty list and status 200,
            // not with a refusal as in the update below.
            if (!lab || request.query.queryItemValue(QStringLiteral("vertical")) != u"LAB_TEST") {
                route.reply(200, Json::array());
                return;
            }
            // The first valid request for a lab, read or update, builds its table here; later ones
            // find the stored table.
            const Json &all = notificationsOf(ctx, labId, *lab);
            route.reply(200, all.contains(event) ? all.at(event) : Json::array());
        });

    ctx.guarded("PUT", ctx.endpoint("orderConfig", "updateNotificationConfig"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json update = body(request);
            const std::string labId = text(update, "entityId");
            Json *lab = labOf(ctx, labId);
            if (!lab || text(update, "vertical") != "LAB_TEST") {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            Json &all = notificationsOf(ctx, labId, *lab);
            const std::string event = text(update, "event");
            if (!all.contains(event)) {
                route.reply(400, refusal("Unknown event: " + event));
                return;
            }
            Json &channels = all.at(event);
            // Every value is checked before the first is written, so a refused update leaves all
            // the switches as they were.
            if (const std::string problem = switchProblem(update, channels); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            // The lookup is dereferenced without a null test, which holds only because
            // switchProblem has just found each of these ids in the same channels.
            for (const Json &value : update.at("values"))
                (*notificationIn(channels, text(value, "id")))["active"] = value.at("active");
            route.reply(200, envelope(nullptr, "Notification settings updated successfully"));
        });

    ctx.guarded("GET", ctx.endpoint("orderConfig", "getLabSlots") + QStringLiteral("/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json *lab = labOf(ctx, request.param(QStringLiteral("labId")).toStdString());
            route.reply(200, lab ? lab->at("shifts") : Json::array());
        });

    ctx.guarded("PUT", ctx.endpoint("orderConfig", "updateLabSlots") + QStringLiteral("/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json *lab = labOf(ctx, request.param(QStringLiteral("labId")).toStdString());
            if (!lab) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            const Json update = body(request);
            Json &shifts = lab->at("shifts");
            // As with the switches, the whole update is checked first: one bad slot among several
            // means that none is replaced.
            if (const std::string problem = slotProblem(update, shifts); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            // Relies on slotProblem having found every id. The slot keeps its place in the shift's
            // list and, since it was found by the id it carries, can be found again by the next
            // update.
            for (const Json &slot : update.at("slots"))
                *slotIn(shifts, text(slot, "id")) = slot;
            route.reply(200, envelope(nullptr, "Slots updated successfully"));
        });

    ctx.guarded("GET", ctx.endpoint("entityConfig") + QStringLiteral("/LAB/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json *lab = labOf(ctx, request.param(QStringLiteral("labId")).toStdString());
            const QString key = request.query.queryItemValue(QStringLiteral("configKey"));
            // Only this one key is answered; its value is the lab's own "collectionFee", not the
            // fee of any single slot.
            if (!lab || key != u"slot_collection_fee") {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            route.reply(
                200, envelope({{"configKey", key.toStdString()}, {"configValue", lab->at("collectionFee")}}));
        });
}

} // namespace halvo::test::demo
