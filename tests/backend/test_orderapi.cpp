// The order configuration client against the loopback backend: slots, fees, order settings and
// order notification settings.

#include "backend/api/orderapi.h"
#include "clientcase.h"

using namespace halvo;
using namespace halvo::test;

namespace {

// A target is the service's path, then the endpoint's, then the identifier: "/order/config/v1" +
// "/slots" + "/lab-7". The cart value fee has no endpoints of its own, so the identifier follows
// its service path directly, whose trailing slash must not be doubled.
const Json kEndpoints = {
    {"orderConfig",
        {{"serviceEndpoint", "/order/config/v1"},
            {"endpoints",
                {{"getLabSlots", "/slots"}, {"updateLabSlots", "/slots/update"},
                    {"labDistanceFee", "/distance-fee"}, {"getConfigs", "/configs"},
                    {"updateConfigs", "/configs/update"}, {"notificationEvents", "/notification/events"},
                    {"notificationChannels", "/notification/channels"},
                    {"updateNotificationConfig", "/notification/update"}}}}},
    {"cartValueFee", {{"serviceEndpoint", "/order/cart-value-fee/"}}},
};

// The JSON form of a successful write, for replies registered on the server by hand.
const Json kSavedJson = {{"success", true}, {"message", "Saved"}};

const Json kSlotsBody = {{"slots", Json::array()}};
const Json kConfigs = {{"values", Json::array({{{"id", "c1"}, {"value", "2"}}})}};
// The entity and the event travel inside this body; the target of the notification update carries
// neither.
const Json kNotification = {{"vertical", "LAB_TEST"}, {"entityId", "lab-7"}, {"event", "ORDER_CONFIRMED"},
    {"values", Json::array({{{"id", "n1"}, {"active", false}}})}};

// Used both as the argument and in the expected body, so the two cannot drift apart.
LabCartValueFee fee()
{
    return LabCartValueFee(
        {.slabName = "Small", .toAmount = 999, .fee = 50, .priority = 1, .serviceType = "HOME_COLLECTION"});
}

// Goes through the request type's own toJson, so the test checks that the client forwards this
// body as it is, without pinning which fields the type writes.
Json feeBody()
{
    return LabDistanceFeeUpdateRequest({.slabs = {LabDistanceSlab({.slabName = "Near"})}}).toJson();
}

// Maps an operation to the request it must send and to a call that renders its result. Several
// rows of operations_data share one entry, which lets one call be tried against good, refused and
// malformed answers.
const ClientCalls<OrderApi> &calls()
{
    static const ClientCalls<OrderApi> table = {
        {"getLabSlots",
            {"GET", "/order/config/v1/slots/lab-7", noBody(),
                [](OrderApi &api) {
                    // outcome() renders a list as its size and the names given here, for example
                    // "ok 2: MORNING/1, EVENING/0".
                    return outcome(api.getLabSlots("lab-7"), [](const QList<AppointmentShift> &shifts) {
                        return names(shifts, [](const AppointmentShift &s) {
                            // The number after the slash is how many slots the shift holds, so a
                            // shift with none is still listed, as EVENING/0.
                            return s->shift + u'/' + QString::number(s.toJson().at("slots").size());
                        });
                    });
                }}},
        {"updateLabSlots",
            {"PUT", "/order/config/v1/slots/update/lab-7", kSlotsBody,
                [](OrderApi &api) {
                    // The body comes first and the lab second, the reverse of
                    // updateLabCartValueFees below.
                    return flags(api.updateLabSlots(kSlotsBody, "lab-7"));
                }}},
        {"getLabCartValueFees",
            {"GET", "/order/cart-value-fee/lab-7?serviceType=HOME_COLLECTION", noBody(),
                [](OrderApi &api) {
                    // The caller gives only the lab; the client itself adds the service type to
                    // the query.
                    return outcome(api.getLabCartValueFees("lab-7"), [](const QList<LabCartValueFee> &fees) {
                        return names(fees, [](const LabCartValueFee &f) {
                            // The suffix shows that inactive fees are returned as well, not
                            // filtered out.
                            return f->slabName + (f->active ? "" : " (off)");
                        });
                    });
                }}},
        {"updateLabCartValueFees",
            {"PUT", "/order/cart-value-fee/lab-7",
                Json{{"slabs", Json::array({fee().toJson()})}, {"serviceType", "HOME_COLLECTION"}},
                [](OrderApi &api) {
                    // The client wraps the bare list: the fees go under "slabs", with the service
                    // type beside them.
                    return flags(api.updateLabCartValueFees("lab-7", {fee()}));
                }}},
        {"updateLabCartValueFees empty",
            {"PUT", "/order/cart-value-fee/lab-7",
                Json{{"slabs", Json::array()}, {"serviceType", "HOME_COLLECTION"}},
                [](OrderApi &api) {
                    // An empty list is still sent, as an empty "slabs" array, and not skipped as
                    // if there were nothing to save.
                    return flags(api.updateLabCartValueFees("lab-7", {}));
                }}},
        {"getLabDistanceFees",
            {"GET", "/order/config/v1/distance-fee/lab-7", noBody(),
                [](OrderApi &api) {
                    return outcome(api.getLabDistanceFees("lab-7"), [](const QList<LabDistanceSlab> &slabs) {
                        return names(slabs, [](const LabDistanceSlab &s) {
                            return s->slabName;
                        });
                    });
                }}},
        {"updateLabDistanceFees",
            {"PUT", "/order/config/v1/distance-fee/lab-7", feeBody(),
                [](OrderApi &api) {
                    return flags(api.updateLabDistanceFees(feeBody(), "lab-7"));
                }}},
        {"getLabConfigs",
            {"GET", "/order/config/v1/configs?scope=LAB&entityId=7&group=ORDER", noBody(),
                [](OrderApi &api) {
                    // The scope and the group are fixed by the client; only the entity comes from
                    // the caller.
                    return outcome(api.getLabConfigs("7"), [](const QList<ProviderConfig> &configs) {
                        return names(configs, [](const ProviderConfig &c) {
                            return c->configKey + u'=' + c->configValue;
                        });
                    });
                }}},
        {"updateOrderConfigs",
            {"PUT", "/order/config/v1/configs/update", kConfigs,
                [](OrderApi &api) {
                    return flags(api.updateOrderConfigs(kConfigs));
                }}},
        {"getOrderNotificationEvents",
            {"GET", "/order/config/v1/notification/events?vertical=LAB_TEST", noBody(),
                [](OrderApi &api) {
                    // Takes no argument, so the vertical in the expected query is the client's
                    // own.
                    return outcome(api.getOrderNotificationEvents(), [](const QList<Option> &events) {
                        return names(events, [](const Option &o) {
                            return o->value;
                        });
                    });
                }}},
        {"getOrderNotificationChannels",
            {"GET",
                "/order/config/v1/notification/"
                "channels?vertical=LAB_TEST&entityId=lab-7&event=ORDER_CONFIRMED",
                noBody(),
                [](OrderApi &api) {
                    // The identifier and the event go into the query here, after the fixed
                    // vertical, and not into the path.
                    return outcome(api.getOrderNotificationChannels("lab-7", "ORDER_CONFIRMED"),
                        [](const QList<NotificationChannelConfig> &channels) {
                            return names(channels, [](const NotificationChannelConfig &c) {
                                // Prints the channel as it was read, with its number of
                                // notifications: "email/1, WhatsApp/0".
                                return c->channel + u'/' + QString::number(c->notifications.size());
                            });
                        });
                }}},
        {"updateOrderNotificationConfig",
            {"PUT", "/order/config/v1/notification/update", kNotification,
                [](OrderApi &api) {
                    return flags(api.updateOrderNotificationConfig(kNotification));
                }}},
    };
    return table;
}

} // namespace

class TestOrderApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{{{"endpoints", kEndpoints}}};

private slots:
    void operations_data()
    {
        addClientColumns();

        // With one name, the row and the table entry are called the same. The longer form gives
        // the row's label first and the entry's key second. A body such as "labs/shifts.json"
        // names a fixture, others are the JSON itself.
        clientRow("getLabSlots", 200, "labs/shifts.json", "ok 2: MORNING/1, EVENING/0");
        clientRow("getLabSlots 500", "getLabSlots", 500, kRefusedAnswer, kListFailed);
        // The slot has nothing but an id. One unreadable slot fails the whole list instead of
        // being dropped from it.
        clientRow("getLabSlots bad slot", "getLabSlots", 200,
            R"([{"shift": "MORNING", "slots": [{"id": "s1"}]}])", kListFailed);
        clientRow("updateLabSlots", 200, kSavedAnswer, "ok Saved -");
        // A refusal that arrives with status 200 keeps the server's own message.
        clientRow(
            "updateLabSlots kRefusedAnswer", "updateLabSlots", 200, kRefusedAnswer, "failed Not allowed -");
        // The status outranks the body: with a 500, even an answer that says the save went through
        // counts as failed.
        clientRow("updateLabSlots 500", "updateLabSlots", 500, kSavedAnswer, kPostFailed);
        clientRow(
            "getLabCartValueFees", 200, "labs/cart-value-fees.json", "ok 2: Small carts, Large carts (off)");
        // The same fixture as the row above, yet a 201 is a failure: this read does not take it
        // for a 200.
        clientRow(
            "getLabCartValueFees 201", "getLabCartValueFees", 201, "labs/cart-value-fees.json", kListFailed);
        clientRow("updateLabCartValueFees", 200, kSavedAnswer, "ok Saved -");
        clientRow("updateLabCartValueFees empty", 200, kSavedAnswer, "ok Saved -");
        clientRow("updateLabCartValueFees 500", "updateLabCartValueFees", 500, kSavedAnswer, kPostFailed);
        clientRow("getLabDistanceFees", 200, "labs/distance-fees.json", "ok 1: Near");
        // The lists are expected as bare arrays, so an object with a success flag is refused even
        // though its status is 200.
        clientRow("getLabDistanceFees envelope", "getLabDistanceFees", 200, kSavedAnswer, kListFailed);
        clientRow("updateLabDistanceFees", 200, kSavedAnswer, "ok Saved -");
        // As with the other writes, success without a message is not accepted.
        clientRow("updateLabDistanceFees no message", "updateLabDistanceFees", 200, R"({"success": true})",
            kPostFailed);
        clientRow("getLabConfigs", 200, "labs/order-configs.json",
            "ok 2: max_orders_per_slot=10, cod_enabled=true");
        // Everything but valueType is there, which is enough to fail the list.
        clientRow("getLabConfigs without valueType", "getLabConfigs", 200,
            R"([{"id": "c1", "providerId": "p", "configKey": "k", "configLabel": "K", "configValue": "1"}])",
            kListFailed);
        // Data that comes with the answer is kept and printed as compact JSON; the other writes,
        // whose answer has none, end in "-".
        clientRow("updateOrderConfigs", 200, R"({"success": true, "message": "Saved", "data": {"count": 1}})",
            R"(ok Saved {"count":1})");
        clientRow("updateOrderConfigs 400", "updateOrderConfigs", 400, kSavedAnswer, kPostFailed);
        clientRow("getOrderNotificationEvents", 200, "labs/notification-events.json",
            "ok 2: ORDER_CONFIRMED, SAMPLE_COLLECTED");
        clientRow(
            "getOrderNotificationEvents 500", "getOrderNotificationEvents", 500, kRefusedAnswer, kListFailed);
        clientRow("getOrderNotificationChannels", 200, "labs/notification-channels.json",
            "ok 2: email/1, WhatsApp/0");
        // The fault lies one level down, in a setting inside a channel, and still fails the whole
        // list.
        clientRow("getOrderNotificationChannels bad setting", "getOrderNotificationChannels", 200,
            R"([{"channel": "sms", "notifications": [{"id": "n1"}]}])", kListFailed);
        clientRow("updateOrderNotificationConfig", 200, kSavedAnswer, "ok Saved -");
        clientRow("updateOrderNotificationConfig 500", "updateOrderNotificationConfig", 500, kSavedAnswer,
            kPostFailed);
    }
    void operations() { checkClientRow(m_session, calls()); }

    // Characters with a meaning in a URL must reach the server as part of the identifier, in the
    // query as well as in the path.
    void identifiersStayOneSegment()
    {
        m_session.clearServer();
        // Registered by path alone, so the request is answered whatever its query looks like and
        // the query can be examined afterwards.
        m_session.server().on("GET", "/order/config/v1/notification/channels").reply(200, Json::array());
        OrderApi api;
        // Left unescaped, this identifier would end at the "&" and add a second event parameter to
        // the query.
        QVERIFY(await(api.getOrderNotificationChannels("lab 7&event=X", "ORDER_CONFIRMED")).isEmpty());
        const auto query = m_session.server().lastRequest().query;
        // Decoding fully gives back the text the caller passed, which shows that it arrived as a
        // single value.
        QCOMPARE(query.allQueryItemValues("entityId", QUrl::FullyDecoded), QStringList{"lab 7&event=X"});
        // Asks for all values under the name: a leaked "event=X" would make this a list of two.
        QCOMPARE(query.allQueryItemValues("event"), QStringList{"ORDER_CONFIRMED"});

        // Both slashes have to be sent as %2F. As plain slashes they would make "a/../b" three
        // segments, which URL normalisation shortens to "b", the path of another lab.
        m_session.server().on("PUT", "/order/config/v1/slots/update/a%2F..%2Fb").reply(200, kSavedJson);
        QCOMPARE(flags(api.updateLabSlots(Json::object(), "a/../b")), QString("ok Saved -"));
        QCOMPARE(m_session.server().lastRequest().path, QString("/order/config/v1/slots/update/a%2F..%2Fb"));
    }

    void missingServiceGoesOutAsNull()
    {
        // Works on a copy, since kEndpoints is shared with the other tests and is needed unchanged
        // below.
        Json endpoints = kEndpoints;
        endpoints.erase("cartValueFee");
        m_session.useEndpoints({{"endpoints", endpoints}});
        OrderApi api;
        // A service without configuration ends in the ordinary failed result, so callers need no
        // separate handling for it.
        QCOMPARE(flags(api.updateLabCartValueFees("lab-7", {})), QString("failed Error posting data -"));
        // The session belongs to the whole class, so the full configuration is put back after use.
        m_session.useEndpoints({{"endpoints", kEndpoints}});
    }
};

QTEST_GUILESS_MAIN(TestOrderApi)
#include "test_orderapi.moc"
