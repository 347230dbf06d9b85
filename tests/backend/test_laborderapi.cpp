// The lab order client against the loopback backend: every operation's verb, path, query and
// body, the event paths, failures as envelopes or errors, a missing endpoint table entry and
// percent-encoded identifiers.

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "isolatedsettings.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::FakeBackend;

namespace {

const Json kTable = Json::parse(R"({"endpoints": {"labOrder": {"serviceEndpoint": "/order/v1/lab-order/",
    "endpoints": {"getOrder": "/get", "deleteReport": "/delete-report", "getSlots": "/slots",
    "getAppointmentDates": "/appointment-dates", "getCustomerLocation": "/customer-location"}}}})");

Json fixture(const char *name)
{
    return Json::parse(test::readFixture(QStringLiteral("orders/") + QLatin1String(name)).toStdString());
}

Json envelope(const Json &data)
{
    return {{"success", true}, {"message", "OK"}, {"data", data}};
}

JsonObject object(const char *json)
{
    return JsonObject(Json::parse(json));
}

template <class T> QString summary(const ApiResponse<T> &r, const std::function<QString(const T &)> &data)
{
    return QStringLiteral("%1 %2 %3")
        .arg(r.success ? QStringLiteral("ok") : QStringLiteral("failed"), r.message,
            r.data ? data(*r.data) : QStringLiteral("-"));
}

QString orderSummary(const ApiResponse<LabOrderItem> &r)
{
    return summary<LabOrderItem>(r, [](const LabOrderItem &o) {
        return o->id;
    });
}

template <class T>
QString listSummary(QCoro::Task<QList<T>> task, const std::function<QString(const T &)> &item)
{
    try {
        const QList<T> items = test::await(std::move(task));
        QStringList out;
        for (const T &i : items)
            out << item(i);
        return QStringLiteral("ok ") + out.join(u',');
    } catch (const ApiError &e) {
        return QStringLiteral("threw ") + e.text();
    }
}

using Call = std::function<QString(LabOrderApi &)>;

// Each operation once, with the identifiers "lab_3f9a" and "LO-42".
const std::map<QString, Call> &calls()
{
    static const std::map<QString, Call> table = {
        {"getLabOrders",
            [](LabOrderApi &api) {
                return summary<SearchResponse>(test::await(api.getLabOrders(Json::parse(
                                                   R"({"pageNo": 1, "filters": {"status": ["NEW"]}})"))),
                    [](const SearchResponse &p) {
                        return QString::number(p->rows ? p->rows->size() : -1);
                    });
            }},
        {"getLabOrder",
            [](LabOrderApi &api) {
                return orderSummary(test::await(api.getLabOrder("lab_3f9a", "LO-42")));
            }},
        {"deleteReport",
            [](LabOrderApi &api) {
                return orderSummary(test::await(api.deleteReport("lab_3f9a", "LO-42", "rep_01")));
            }},
        {"getOrderSlots",
            [](LabOrderApi &api) {
                return listSummary<AppointmentShift>(
                    api.getOrderSlots("lab_3f9a", "LO-42", "2025-03-02"), [](const AppointmentShift &s) {
                        return s->shift;
                    });
            }},
        {"getAppointmentDates",
            [](LabOrderApi &api) {
                return listSummary<Option>(api.getAppointmentDates(), [](const Option &o) {
                    return o->value;
                });
            }},
        {"getCustomerLocation",
            [](LabOrderApi &api) {
                return summary<Location>(
                    test::await(api.getCustomerLocation("LO-42")), [](const Location &l) {
                        return QString::number(l->latitude);
                    });
            }},
        {"performTransition",
            [](LabOrderApi &api) {
                return orderSummary(
                    test::await(api.performTransition("REQUEST_RESCHEDULE", "lab_3f9a", "LO-42")));
            }},
        {"performTransition remarks",
            [](LabOrderApi &api) {
                return orderSummary(test::await(api.performTransition(
                    "RESCHEDULE_CONFIRM", "lab_3f9a", "LO-42", QString(""), object(R"({"slotId": "s1"})"))));
            }},
        {"callTypedEndpoint",
            [](LabOrderApi &api) {
                return orderSummary(test::await(api.callTypedEndpoint("lab_3f9a", "LO-42", "complete",
                    QString("done"), object(R"({"b": 1, "remarks": "old", "a": [2]})"))));
            }},
        {"callTypedEndpoint payload",
            [](LabOrderApi &api) {
                return orderSummary(test::await(api.callTypedEndpoint("lab_3f9a", "LO-42", "report",
                    std::nullopt, object(R"({"remarks": "kept", "items": ["lt1"]})"))));
            }},
        {"callTypedEndpoint bare",
            [](LabOrderApi &api) {
                return orderSummary(
                    test::await(api.callTypedEndpoint("lab_3f9a", "LO-42", "confirm", std::nullopt)));
            }},
        {"performUtilityAction",
            [](LabOrderApi &api) {
                return summary<Json>(test::await(api.performUtilityAction("SEND_APPOINTMENT_REMINDER",
                                         "lab_3f9a", "LO-42", object(R"({"channel": "SMS"})"))),
                    [](const Json &j) {
                        return QString::fromStdString(j.dump());
                    });
            }},
        {"collectPayment",
            [](LabOrderApi &api) {
                return orderSummary(test::await(
                    api.collectPayment("lab_3f9a", "LO-42", object(R"({"amount": 991.0, "mode": "CASH"})"))));
            }},
        {"collectPayment bare",
            [](LabOrderApi &api) {
                return orderSummary(test::await(api.collectPayment("lab_3f9a", "LO-42", std::nullopt)));
            }},
        {"updateInternalNote",
            [](LabOrderApi &api) {
                return orderSummary(test::await(api.updateInternalNote("lab_3f9a", "LO-42", "Call first")));
            }},
    };
    return table;
}

} // namespace

class TestLabOrderApi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::IsolatedSettings> m_settings;
    std::unique_ptr<FakeBackend> m_server;

    void useTable(const Json &table) { AppConfig::instance().loadFromDto(AppConfigDTO::fromJson(table)); }

    QString run(const QString &name)
    {
        const auto it = calls().find(name);
        if (it == calls().end())
            qFatal("unknown call %s", qPrintable(name));
        LabOrderApi api;
        return it->second(api);
    }

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<test::IsolatedSettings>();
        LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
        ApiService::setDefaultTimeouts(std::chrono::seconds(5), std::chrono::seconds(5));
        m_server = std::make_unique<FakeBackend>();
        // A trailing "/" so that a path without its leading one still reaches the server.
        Environment::loadFromString(QStringLiteral("API_BASE_URL=%1/\n").arg(m_server->baseUrl()));
    }

    void init()
    {
        m_server->clearRoutes();
        m_server->clearRequests();
        useTable(kTable);
    }

    void operations_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body"); // empty: no body
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");

        const QByteArray order = QByteArray::fromStdString(envelope(fixture("order_full.json")).dump());
        const auto post
            = [&](const char *call, const char *target, const char *body, const char *result = nullptr) {
                  QTest::newRow(call) << call << QByteArray("POST") << target << QByteArray(body) << order
                                      << (result ? result : "ok OK LO-240301-0042");
              };
        const QString base = QStringLiteral("/order/v1/lab-order");
        QTest::newRow("getLabOrders")
            << "getLabOrders" << QByteArray("POST") << base + "/orders"
            << QByteArray(R"({"pageNo":1,"filters":{"status":["NEW"]}})")
            << QByteArray::fromStdString(envelope(fixture("order_list_page.json")).dump()) << "ok OK 3";
        QTest::newRow("getLabOrder") << "getLabOrder" << QByteArray("GET") << base + "/get/lab_3f9a/LO-42"
                                     << QByteArray() << order << "ok OK LO-240301-0042";
        post("deleteReport", "/order/v1/lab-order/delete-report/lab_3f9a/LO-42/rep_01", "{}");
        QTest::newRow("getOrderSlots")
            << "getOrderSlots" << QByteArray("GET") << base + "/slots/lab_3f9a/LO-42?date=2025-03-02"
            << QByteArray() << QByteArray(R"([{"shift": "MORNING", "slots": []}, {"shift": "EVENING",
                                              "slots": []}])")
            << "ok MORNING,EVENING";
        QTest::newRow("getAppointmentDates")
            << "getAppointmentDates" << QByteArray("GET") << base + "/appointment-dates" << QByteArray()
            << QByteArray(R"([{"label": "Today", "value": "2025-03-02"}])") << "ok 2025-03-02";
        QTest::newRow("getCustomerLocation")
            << "getCustomerLocation" << QByteArray("GET") << base + "/customer-location/LO-42" << QByteArray()
            << QByteArray::fromStdString(envelope({{"latitude", 12.5}, {"longitude", 77.5}}).dump())
            << "ok OK 12.5";
        post("performTransition", "/order/v1/lab-order/lab_3f9a/LO-42/transition",
            R"({"event":"REQUEST_RESCHEDULE","labId":"lab_3f9a","orderId":"LO-42"})");
        post("performTransition remarks", "/order/v1/lab-order/lab_3f9a/LO-42/transition",
            R"({"event":"RESCHEDULE_CONFIRM","labId":"lab_3f9a","orderId":"LO-42","remarks":"",
                "metadata":{"slotId":"s1"}})");
        post("callTypedEndpoint", "/order/v1/lab-order/lab_3f9a/LO-42/complete",
            R"({"b":1,"remarks":"done","a":[2]})");
        post("callTypedEndpoint payload", "/order/v1/lab-order/lab_3f9a/LO-42/report",
            R"({"remarks":"kept","items":["lt1"]})");
        post("callTypedEndpoint bare", "/order/v1/lab-order/lab_3f9a/LO-42/confirm", "{}");
        QTest::newRow("performUtilityAction")
            << "performUtilityAction" << QByteArray("POST") << base + "/lab_3f9a/LO-42/utility"
            << QByteArray(R"({"action":"SEND_APPOINTMENT_REMINDER","payload":{"channel":"SMS"}})")
            << QByteArray(R"({"success": true, "message": "Reminder sent", "data": {"sent": 1}})")
            << R"(ok Reminder sent {"sent":1})";
        post("collectPayment", "/order/v1/lab-order/collect-payment/lab_3f9a/LO-42",
            R"({"amount":991.0,"mode":"CASH"})");
        post("collectPayment bare", "/order/v1/lab-order/collect-payment/lab_3f9a/LO-42", "{}");
        post("updateInternalNote", "/order/v1/lab-order/internal-note/lab_3f9a/LO-42",
            R"({"note":"Call first"})");
    }
    void operations()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        m_server->on(method, target).replyRaw(200, answer, "application/json");
        QCOMPARE(run(call), result);
        QCOMPARE(m_server->requests().size(), 1);
        const test::RecordedRequest sent = m_server->lastRequest();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target(), target);
        if (body.isEmpty())
            QVERIFY(sent.body.isEmpty());
        else
            QCOMPARE(QString::fromStdString(sent.json().dump()),
                QString::fromStdString(Json::parse(body.toStdString()).dump()));
    }

    // Each workflow event as the order workflow sends it: straight to its segment when simple,
    // otherwise as a transition carrying the event's name.
    void events_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("remarks");
        const QList<std::tuple<const char *, const char *, bool, bool>> rows = {
            {"PROVIDER_CONFIRM", "confirm", true, false}, {"PROVIDER_REJECT", "reject", true, true},
            {"RESUBMIT_ORDER", "resubmit", true, false}, {"SCHEDULED", "schedule", true, false},
            {"RESCHEDULE_CONFIRM", "reschedule", false, false}, {"RESCHEDULED", "reschedule", true, false},
            {"ASSIGN_AGENT", "assign-agent", true, false}, {"UNASSIGN_AGENT", "unassign-agent", true, false},
            {"AGENT_EN_ROUTE", "en-route", true, false}, {"LOCATION_REACHED", "arrived", true, false},
            {"START_SERVICE", "start", true, false}, {"COMPLETE_SERVICE", "complete", false, false},
            {"FAIL_ATTEMPT", "fail-attempt", true, true}, {"NO_SHOW", "no-show", true, true},
            {"RECEIVE_SAMPLE", "receive-sample", true, false}, {"REJECT_SAMPLE", "reject-sample", true, true},
            {"START_PROCESSING", "start-processing", true, false},
            {"COMPLETE_PROCESSING", "complete-processing", true, false},
            {"GENERATE_REPORT", "report", false, false},
            {"GENERATE_PARTIAL_REPORT", "partial-report", false, false},
            {"DELIVER_REPORT", "deliver-report", true, false},
            {"DELIVER_PARTIAL_REPORT", "deliver-partial", true, false}, {"ON_HOLD", "hold", true, true},
            {"RESUME", "resume", true, false}, {"CANCEL", "cancel", true, true},
            {"REQUEST_RESCHEDULE", "transition", false, false}, {"cancel", "transition", false, false}};
        for (const auto &[event, segment, simple, remarks] : rows)
            QTest::newRow(event) << event << segment << simple << remarks;
    }
    void events()
    {
        QFETCH(QString, event);
        QFETCH(QString, segment);
        QFETCH(bool, simple);
        QFETCH(bool, remarks);
        QCOMPARE(OrderEventEndpoint::pathFor(event), segment);
        QCOMPARE(OrderEventEndpoint::isSimple(event), simple);
        QCOMPARE(OrderEventEndpoint::alwaysRequiresRemarks(event), remarks);

        const QString sentSegment = simple ? segment : QStringLiteral("transition");
        m_server->on("POST", QStringLiteral("/order/v1/lab-order/lab_3f9a/LO-42/") + sentSegment)
            .reply(200, envelope(fixture("order_full.json")));
        const std::optional<QString> text = remarks ? std::optional<QString>("Patient asked") : std::nullopt;
        LabOrderApi api;
        const ApiResponse<LabOrderItem> r = simple
            ? test::await(
                api.callTypedEndpoint("lab_3f9a", "LO-42", OrderEventEndpoint::pathFor(event), text))
            : test::await(api.performTransition(event, "lab_3f9a", "LO-42", text));
        QVERIFY2(r.success && r.data, qPrintable(r.message));
        Json expected = Json::object();
        if (!simple)
            expected = {{"event", event.toStdString()}, {"labId", "lab_3f9a"}, {"orderId", "LO-42"}};
        if (text)
            expected["remarks"] = text->toStdString();
        QCOMPARE(QString::fromStdString(m_server->lastRequest().json().dump()),
            QString::fromStdString(expected.dump()));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        const QByteArray refused = R"({"success": false, "message": "Order is locked", "data": null})";
        const QByteArray badOrder = [] {
            Json order = fixture("order_full.json");
            order["items"][0]["basePrice"] = "450";
            return QByteArray::fromStdString(envelope(order).dump());
        }();
        const QList<std::tuple<const char *, const char *>> fetches = {{"getLabOrders", "Error posting data"},
            {"getLabOrder", "Error fetching data"}, {"getCustomerLocation", "Error fetching data"},
            {"deleteReport", "Error posting data"}, {"performTransition", "Error posting data"},
            {"callTypedEndpoint", "Error posting data"}, {"performUtilityAction", "Error posting data"},
            {"collectPayment", "Error posting data"}, {"updateInternalNote", "Error posting data"}};
        for (const auto &[call, message] : fetches)
            QTest::addRow("%s 500", call)
                << call << 500 << QByteArray(R"({"success": false, "message": "boom"})")
                << QStringLiteral("failed %1 -").arg(QLatin1String(message));
        QTest::newRow("refused") << "updateInternalNote" << 200 << refused << "failed Order is locked -";
        QTest::newRow("bad line item") << "getLabOrder" << 200 << badOrder << "failed Error fetching data -";
        QTest::newRow("utility without flags")
            << "performUtilityAction" << 200 << QByteArray(R"({"data": {}})")
            << "failed Error posting data -";
        QTest::newRow("slots 500") << "getOrderSlots" << 500 << QByteArray("[]")
                                   << "threw Exception: Error fetching data";
        QTest::newRow("slots bad shift") << "getOrderSlots" << 200 << QByteArray(R"([{"shift": "MORNING"}])")
                                         << "threw Exception: Error fetching data";
        QTest::newRow("dates not a list") << "getAppointmentDates" << 200 << QByteArray(R"({"data": []})")
                                          << "threw Exception: Error fetching data";
    }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        for (const char *method : {"GET", "POST"})
            for (const char *path : {"/order/v1/lab-order/orders", "/order/v1/lab-order/get/lab_3f9a/LO-42",
                     "/order/v1/lab-order/customer-location/LO-42",
                     "/order/v1/lab-order/delete-report/lab_3f9a/LO-42/rep_01",
                     "/order/v1/lab-order/lab_3f9a/LO-42/transition",
                     "/order/v1/lab-order/lab_3f9a/LO-42/complete",
                     "/order/v1/lab-order/lab_3f9a/LO-42/utility",
                     "/order/v1/lab-order/collect-payment/lab_3f9a/LO-42",
                     "/order/v1/lab-order/internal-note/lab_3f9a/LO-42",
                     "/order/v1/lab-order/slots/lab_3f9a/LO-42", "/order/v1/lab-order/appointment-dates"})
                m_server->on(method, path).replyRaw(status, answer, "application/json");
        QCOMPARE(run(call), result);
        QCOMPARE(m_server->requests().size(), 1);
    }

    // Without the service in the endpoint table the request goes out on a path that starts with
    // the text null and fails as the verb fails.
    void missingService_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<Json>("table");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("result");
        const Json none = Json::parse(R"({"endpoints": {}})");
        const Json baseOnly
            = Json::parse(R"({"endpoints": {"labOrder": {"serviceEndpoint": "/order/v1/lab-order"}}})");
        QTest::newRow("page") << "getLabOrders" << none << "/null/orders"
                              << "failed Error posting data -";
        QTest::newRow("order") << "getLabOrder" << none << "/null/lab_3f9a/LO-42"
                               << "failed Error fetching data -";
        QTest::newRow("order operation") << "getLabOrder" << baseOnly << "/null/lab_3f9a/LO-42"
                                         << "failed Error fetching data -";
        QTest::newRow("transition") << "performTransition" << none << "/null/lab_3f9a/LO-42/transition"
                                    << "failed Error posting data -";
        QTest::newRow("dates") << "getAppointmentDates" << baseOnly << "/null"
                               << "threw Exception: Error fetching data";
        QTest::newRow("slots") << "getOrderSlots" << none << "/null/lab_3f9a/LO-42?date=2025-03-02"
                               << "threw Exception: Error fetching data";
    }
    void missingService()
    {
        QFETCH(QString, call);
        QFETCH(Json, table);
        QFETCH(QString, target);
        QFETCH(QString, result);
        useTable(table);
        QCOMPARE(run(call), result);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->lastRequest().target(), target);
    }

    void identifiersAreEncoded()
    {
        m_server->on("GET", "/order/v1/lab-order/get/lab%2F1%20x/o%3F%231%2F..")
            .reply(200, envelope(fixture("order_full.json")));
        LabOrderApi api;
        const ApiResponse<LabOrderItem> r = test::await(api.getLabOrder("lab/1 x", "o?#1/.."));
        QVERIFY2(r.success, qPrintable(r.message));
        QCOMPARE(m_server->lastRequest().target(),
            QStringLiteral("/order/v1/lab-order/get/lab%2F1%20x/o%3F%231%2F.."));

        m_server->on("GET", "/order/v1/lab-order/slots/lab/o").reply(200, Json::array());
        QCOMPARE(test::await(LabOrderApi().getOrderSlots("lab", "o", "2025-03-02&x=1")).size(), 0);
        QCOMPARE(m_server->lastRequest().rawQuery, QStringLiteral("date=2025-03-02%26x%3D1"));
    }

    void clientMayBeDroppedWhileRequestRuns()
    {
        m_server->on("GET", "/order/v1/lab-order/get/lab/o")
            .delay(100)
            .reply(200, envelope(fixture("order_full.json")));
        auto task = std::make_unique<LabOrderApi>()->getLabOrder("lab", "o");
        const ApiResponse<LabOrderItem> r = test::await(std::move(task));
        QVERIFY2(r.success && r.data, qPrintable(r.message));
        QCOMPARE((*r.data)->items.size(), 2);
    }
};

Q_DECLARE_METATYPE(nlohmann::ordered_json)
QTEST_GUILESS_MAIN(TestLabOrderApi)
#include "test_laborderapi.moc"
