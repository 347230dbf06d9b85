// The order configuration client against the loopback backend: slots, fees, order settings and
// order notification settings.

#include "backend/api/orderapi.h"
#include "clientcases.h"

using namespace halvo;
using namespace clientcases;

namespace {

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

const Json kSaved = {{"success", true}, {"message", "Saved"}};

template <typename T, typename Name> QString names(const QList<T> &items, Name name)
{
    QStringList parts;
    for (const T &item : items)
        parts << name(item);
    return joined(parts);
}

} // namespace

class TestOrderApi : public QObject {
    Q_OBJECT

    std::unique_ptr<Setup> m_setup;
    std::map<QString, Call> m_calls;

    void add(const char *name, const char *method, const char *target, Json body,
        std::function<QCoro::Task<QString>()> run)
    {
        m_calls[QString::fromLatin1(name)]
            = Call{method, QString::fromLatin1(target), std::move(body), std::move(run)};
    }

private slots:
    void initTestCase()
    {
        m_setup = std::make_unique<Setup>(kEndpoints);
        const Json slotsBody = {{"slots", Json::array()}};
        const Json feeBody
            = LabDistanceFeeUpdateRequest({.slabs = {LabDistanceSlab({.slabName = "Near"})}}).toJson();
        const Json configs = {{"values", Json::array({{{"id", "c1"}, {"value", "2"}}})}};
        const Json notification = {{"vertical", "LAB_TEST"}, {"entityId", "lab-7"},
            {"event", "ORDER_CONFIRMED"}, {"values", Json::array({{{"id", "n1"}, {"active", false}}})}};
        const LabCartValueFee fee({.slabName = "Small",
            .toAmount = 999,
            .fee = 50,
            .priority = 1,
            .serviceType = "HOME_COLLECTION"});

        add("getLabSlots", "GET", "/order/config/v1/slots/lab-7", noBody(), [] {
            return orThrown([]() -> QCoro::Task<QString> {
                OrderApi api;
                auto pending = api.getLabSlots("lab-7");
                const auto shifts = co_await std::move(pending);
                co_return names(shifts, [](const AppointmentShift &s) {
                    return s->shift + u'/' + QString::number(s.toJson().at("slots").size());
                });
            });
        });
        add("updateLabSlots", "PUT", "/order/config/v1/slots/update/lab-7", slotsBody,
            [slotsBody]() -> QCoro::Task<QString> {
                OrderApi api;
                auto pending = api.updateLabSlots(slotsBody, "lab-7");
                co_return flags(co_await std::move(pending));
            });
        add("getLabCartValueFees", "GET", "/order/cart-value-fee/lab-7?serviceType=HOME_COLLECTION", noBody(),
            [] {
                return orThrown([]() -> QCoro::Task<QString> {
                    OrderApi api;
                    auto pending = api.getLabCartValueFees("lab-7");
                    const auto fees = co_await std::move(pending);
                    co_return names(fees, [](const LabCartValueFee &f) {
                        return f->slabName + (f->active ? "" : " (off)");
                    });
                });
            });
        add("updateLabCartValueFees", "PUT", "/order/cart-value-fee/lab-7",
            Json{{"slabs", Json::array({fee.toJson()})}, {"serviceType", "HOME_COLLECTION"}},
            [fee]() -> QCoro::Task<QString> {
                OrderApi api;
                auto pending = api.updateLabCartValueFees("lab-7", {fee});
                co_return flags(co_await std::move(pending));
            });
        add("updateLabCartValueFees empty", "PUT", "/order/cart-value-fee/lab-7",
            Json{{"slabs", Json::array()}, {"serviceType", "HOME_COLLECTION"}}, []() -> QCoro::Task<QString> {
                OrderApi api;
                auto pending = api.updateLabCartValueFees("lab-7", {});
                co_return flags(co_await std::move(pending));
            });
        add("getLabDistanceFees", "GET", "/order/config/v1/distance-fee/lab-7", noBody(), [] {
            return orThrown([]() -> QCoro::Task<QString> {
                OrderApi api;
                auto pending = api.getLabDistanceFees("lab-7");
                const auto slabs = co_await std::move(pending);
                co_return names(slabs, [](const LabDistanceSlab &s) {
                    return s->slabName;
                });
            });
        });
        add("updateLabDistanceFees", "PUT", "/order/config/v1/distance-fee/lab-7", feeBody,
            [feeBody]() -> QCoro::Task<QString> {
                OrderApi api;
                auto pending = api.updateLabDistanceFees(feeBody, "lab-7");
                co_return flags(co_await std::move(pending));
            });
        add("getLabConfigs", "GET", "/order/config/v1/configs?scope=LAB&entityId=7&group=ORDER", noBody(),
            [] {
                return orThrown([]() -> QCoro::Task<QString> {
                    OrderApi api;
                    auto pending = api.getLabConfigs("7");
                    const auto configs = co_await std::move(pending);
                    co_return names(configs, [](const ProviderConfig &c) {
                        return c->configKey + u'=' + c->configValue;
                    });
                });
            });
        add("updateOrderConfigs", "PUT", "/order/config/v1/configs/update", configs,
            [configs]() -> QCoro::Task<QString> {
                OrderApi api;
                auto pending = api.updateOrderConfigs(configs);
                co_return flags(co_await std::move(pending));
            });
        add("getOrderNotificationEvents", "GET", "/order/config/v1/notification/events?vertical=LAB_TEST",
            noBody(), [] {
                return orThrown([]() -> QCoro::Task<QString> {
                    OrderApi api;
                    auto pending = api.getOrderNotificationEvents();
                    const auto events = co_await std::move(pending);
                    co_return names(events, [](const Option &o) {
                        return o->value;
                    });
                });
            });
        add("getOrderNotificationChannels", "GET",
            "/order/config/v1/notification/channels?vertical=LAB_TEST&entityId=lab-7&event=ORDER_CONFIRMED",
            noBody(), [] {
                return orThrown([]() -> QCoro::Task<QString> {
                    OrderApi api;
                    auto pending = api.getOrderNotificationChannels("lab-7", "ORDER_CONFIRMED");
                    const auto channels = co_await std::move(pending);
                    co_return names(channels, [](const NotificationChannelConfig &c) {
                        return c->channel + u'/' + QString::number(c->notifications.size());
                    });
                });
            });
        add("updateOrderNotificationConfig", "PUT", "/order/config/v1/notification/update", notification,
            [notification]() -> QCoro::Task<QString> {
                OrderApi api;
                auto pending = api.updateOrderNotificationConfig(notification);
                co_return flags(co_await std::move(pending));
            });
    }

    void operations_data()
    {
        addColumns();
        const auto row
            = [](const char *name, const char *op, int status, const char *answer, const char *outcome) {
                  QTest::newRow(name) << QString::fromLatin1(op) << status << QString::fromUtf8(answer)
                                      << QString::fromUtf8(outcome);
              };
        const char *saved = R"({"success": true, "message": "Saved"})";
        const char *refused = R"({"success": false, "message": "Not allowed"})";
        const char *postFailed = "fail | Error posting data | -";
        const char *listFailed = "throws: Exception: Error fetching data";

        row("getLabSlots", "getLabSlots", 200, "labs/shifts.json", "2: MORNING/1, EVENING/0");
        row("getLabSlots 500", "getLabSlots", 500, refused, listFailed);
        row("getLabSlots bad slot", "getLabSlots", 200, R"([{"shift": "MORNING", "slots": [{"id": "s1"}]}])",
            listFailed);
        row("updateLabSlots", "updateLabSlots", 200, saved, "ok | Saved | -");
        row("updateLabSlots refused", "updateLabSlots", 200, refused, "fail | Not allowed | -");
        row("updateLabSlots 500", "updateLabSlots", 500, saved, postFailed);
        row("getLabCartValueFees", "getLabCartValueFees", 200, "labs/cart-value-fees.json",
            "2: Small carts, Large carts (off)");
        row("getLabCartValueFees 201", "getLabCartValueFees", 201, "labs/cart-value-fees.json", listFailed);
        row("updateLabCartValueFees", "updateLabCartValueFees", 200, saved, "ok | Saved | -");
        row("updateLabCartValueFees empty", "updateLabCartValueFees empty", 200, saved, "ok | Saved | -");
        row("updateLabCartValueFees 500", "updateLabCartValueFees", 500, saved, postFailed);
        row("getLabDistanceFees", "getLabDistanceFees", 200, "labs/distance-fees.json", "1: Near");
        row("getLabDistanceFees envelope", "getLabDistanceFees", 200, saved, listFailed);
        row("updateLabDistanceFees", "updateLabDistanceFees", 200, saved, "ok | Saved | -");
        row("updateLabDistanceFees no message", "updateLabDistanceFees", 200, R"({"success": true})",
            postFailed);
        row("getLabConfigs", "getLabConfigs", 200, "labs/order-configs.json",
            "2: max_orders_per_slot=10, cod_enabled=true");
        row("getLabConfigs without valueType", "getLabConfigs", 200,
            R"([{"id": "c1", "providerId": "p", "configKey": "k", "configLabel": "K", "configValue": "1"}])",
            listFailed);
        row("updateOrderConfigs", "updateOrderConfigs", 200,
            R"({"success": true, "message": "Saved", "data": {"count": 1}})", R"(ok | Saved | {"count":1})");
        row("updateOrderConfigs 400", "updateOrderConfigs", 400, saved, postFailed);
        row("getOrderNotificationEvents", "getOrderNotificationEvents", 200, "labs/notification-events.json",
            "2: ORDER_CONFIRMED, SAMPLE_COLLECTED");
        row("getOrderNotificationEvents 500", "getOrderNotificationEvents", 500, refused, listFailed);
        row("getOrderNotificationChannels", "getOrderNotificationChannels", 200,
            "labs/notification-channels.json", "2: email/1, WhatsApp/0");
        row("getOrderNotificationChannels bad setting", "getOrderNotificationChannels", 200,
            R"([{"channel": "sms", "notifications": [{"id": "n1"}]}])", listFailed);
        row("updateOrderNotificationConfig", "updateOrderNotificationConfig", 200, saved, "ok | Saved | -");
        row("updateOrderNotificationConfig 500", "updateOrderNotificationConfig", 500, saved, postFailed);
    }
    void operations() { checkRow(m_setup->server, m_calls); }

    void identifiersStayOneSegment()
    {
        m_setup->server.clearRoutes();
        m_setup->server.clearRequests();
        m_setup->server.on("GET", "/order/config/v1/notification/channels").reply(200, Json::array());
        OrderApi api;
        QVERIFY(test::await(api.getOrderNotificationChannels("lab 7&event=X", "ORDER_CONFIRMED")).isEmpty());
        const auto query = m_setup->server.lastRequest().query;
        QCOMPARE(query.allQueryItemValues("entityId", QUrl::FullyDecoded), QStringList{"lab 7&event=X"});
        QCOMPARE(query.allQueryItemValues("event"), QStringList{"ORDER_CONFIRMED"});

        m_setup->server.on("PUT", "/order/config/v1/slots/update/a%2F..%2Fb").reply(200, kSaved);
        QCOMPARE(flags(test::await(api.updateLabSlots(Json::object(), "a/../b"))), QString("ok | Saved | -"));
        QCOMPARE(m_setup->server.lastRequest().path, QString("/order/config/v1/slots/update/a%2F..%2Fb"));
    }

    void missingServiceGoesOutAsNull()
    {
        Json endpoints = kEndpoints;
        endpoints.erase("cartValueFee");
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints", endpoints}}));
        OrderApi api;
        QCOMPARE(flags(test::await(api.updateLabCartValueFees("lab-7", {}))),
            QString("fail | Error posting data | -"));
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson({{"endpoints", kEndpoints}}));
    }
};

QTEST_GUILESS_MAIN(TestOrderApi)
#include "test_orderapi.moc"
