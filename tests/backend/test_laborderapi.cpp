// The lab order client against the loopback backend: every operation's verb, path, query and
// body, the event paths, failures as envelopes or errors, a missing endpoint table entry and
// percent-encoded identifiers.

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using test::ClientCall;
using test::ClientCalls;
using test::noBody;

namespace {

// The service entry ends in a slash and the endpoint entries begin with one, yet the targets
// expected below hold a single slash, so the client has to join the two without doubling it. The
// table has no entry for orders, transition, collect-payment, internal-note or utility; those
// segments come from the client itself and hang directly off the service path.
const Json kTable = Json::parse(R"({"endpoints": {"labOrder": {"serviceEndpoint": "/order/v1/lab-order/",
    "endpoints": {"getOrder": "/get", "deleteReport": "/delete-report", "getSlots": "/slots",
    "getAppointmentDates": "/appointment-dates", "getCustomerLocation": "/customer-location"}}}})");

// A malformed fixture makes Json::parse throw, so a broken file shows up as an error in the case
// that reads it and not as a failed comparison.
Json fixture(const char *name)
{
    return Json::parse(test::readFixture(QStringLiteral("orders/") + QLatin1String(name)).toStdString());
}

// nlohmann reads a braced list of pairs that each start with a string as an object, which is why
// no Json::object call is needed here.
Json envelope(const Json &data)
{
    return {{"success", true}, {"message", "OK"}, {"data", data}};
}

JsonObject object(const char *json)
{
    return JsonObject(Json::parse(json));
}

// Reduces an order to its id, which ends the expected result of every order operation, as in "ok
// OK LO-240301-0042".
QString orderId(const LabOrderItem &o)
{
    return o->id;
}

QString joinedList(const QStringList &items)
{
    return items.join(u',');
}

// Without the trailing slash of the table entry, so that each target below can append its own
// segment with a leading slash.
const QString kBase = QStringLiteral("/order/v1/lab-order");

// An order operation answered with the full order.
ClientCall<LabOrderApi> orderCall(const char *method, const QString &target, Json body,
    std::function<QCoro::Task<ApiResponse<LabOrderItem>>(LabOrderApi &)> call)
{
    // The inner lambda copies the call because the returned entry is kept in the static table of
    // calls() and outlives this function's parameters.
    return {method, target, std::move(body), [call](LabOrderApi &api) {
                return test::envelope(call(api), orderId);
            }};
}

// Each operation once, with the identifiers "lab_3f9a" and "LO-42".
const ClientCalls<LabOrderApi> &calls()
{
    // Built on first use and shared by operations and missingService, whose rows name an entry by
    // its key. One operation may have several entries, such as "performTransition" and
    // "performTransition remarks", to cover different optional arguments. A new entry needs a row
    // of its own in operations_data to be checked for its reply.
    static const ClientCalls<LabOrderApi> table = {
        {"getLabOrders",
            {"POST", kBase + "/orders", Json::parse(R"({"pageNo":1,"filters":{"status":["NEW"]}})"),
                [](LabOrderApi &api) {
                    return test::envelope(
                        api.getLabOrders(Json::parse(R"({"pageNo": 1, "filters": {"status": ["NEW"]}})")),
                        [](const SearchResponse &p) {
                            // A page without rows counts as -1, which keeps it apart from an empty
                            // page that counts as 0.
                            return QString::number(p->rows ? p->rows->size() : -1);
                        });
                }}},
        {"getLabOrder",
            orderCall("GET", kBase + "/get/lab_3f9a/LO-42", noBody(),
                [](LabOrderApi &api) {
                    // The segment "/get" comes from the getOrder entry of the table, with the lab
                    // id placed before the order id.
                    return api.getLabOrder("lab_3f9a", "LO-42");
                })},
        {"deleteReport",
            orderCall("POST", kBase + "/delete-report/lab_3f9a/LO-42/rep_01", Json::object(),
                [](LabOrderApi &api) {
                    // All the arguments travel in the path, yet the POST still carries an empty
                    // JSON object as its body. The GET entries expect no body at all.
                    return api.deleteReport("lab_3f9a", "LO-42", "rep_01");
                })},
        {"getOrderSlots",
            {"GET", kBase + "/slots/lab_3f9a/LO-42?date=2025-03-02", noBody(),
                [](LabOrderApi &api) {
                    // This operation hands back a bare list with no envelope around it, so a
                    // failure can reach the caller only as an exception. That is why outcome is
                    // used here, and why the failure rows expect "threw" instead of "failed".
                    return test::outcome(api.getOrderSlots("lab_3f9a", "LO-42", "2025-03-02"),
                        [](const QList<AppointmentShift> &l) {
                            QStringList out;
                            for (const AppointmentShift &s : l)
                                out << s->shift;
                            return joinedList(out);
                        });
                }}},
        {"getAppointmentDates",
            {"GET", kBase + "/appointment-dates", noBody(),
                [](LabOrderApi &api) {
                    // Another bare list, with the same consequence: errors are thrown. The values
                    // are joined, not the labels, so a reply labelled "Today" shows as 2025-03-02.
                    return test::outcome(api.getAppointmentDates(), [](const QList<Option> &l) {
                        QStringList out;
                        for (const Option &o : l)
                            out << o->value;
                        return joinedList(out);
                    });
                }}},
        {"getCustomerLocation",
            {"GET", kBase + "/customer-location/LO-42", noBody(),
                [](LabOrderApi &api) {
                    return test::envelope(api.getCustomerLocation("LO-42"), [](const Location &l) {
                        return QString::number(l->latitude);
                    });
                }}},
        {"performTransition",
            orderCall("POST", kBase + "/lab_3f9a/LO-42/transition",
                Json::parse(R"({"event":"REQUEST_RESCHEDULE","labId":"lab_3f9a","orderId":"LO-42"})"),
                [](LabOrderApi &api) {
                    // The identifiers go out twice, in the path and in the body. With remarks and
                    // metadata left out, neither key appears in the body, not even as null.
                    return api.performTransition("REQUEST_RESCHEDULE", "lab_3f9a", "LO-42");
                })},
        {"performTransition remarks",
            orderCall("POST", kBase + "/lab_3f9a/LO-42/transition",
                Json::parse(
                    R"({"event":"RESCHEDULE_CONFIRM","labId":"lab_3f9a","orderId":"LO-42","remarks":"",
                    "metadata":{"slotId":"s1"}})"),
                [](LabOrderApi &api) {
                    // An empty string is a given value and is sent as "remarks":"", unlike an
                    // absent one, which drops the key. The extra object is nested under "metadata"
                    // and not merged into the top level.
                    return api.performTransition("RESCHEDULE_CONFIRM", "lab_3f9a", "LO-42", QString(""),
                        object(R"({"slotId": "s1"})"));
                })},
        {"callTypedEndpoint",
            orderCall("POST", kBase + "/lab_3f9a/LO-42/complete",
                Json::parse(R"({"b":1,"remarks":"done","a":[2]})"),
                [](LabOrderApi &api) {
                    // Here the object is merged into the top level of the body, and the remarks
                    // argument wins over a key of the same name: "old" goes in and "done" goes
                    // out.
                    return api.callTypedEndpoint("lab_3f9a", "LO-42", "complete", QString("done"),
                        object(R"({"b": 1, "remarks": "old", "a": [2]})"));
                })},
        {"callTypedEndpoint payload",
            orderCall("POST", kBase + "/lab_3f9a/LO-42/report",
                Json::parse(R"({"remarks":"kept","items":["lt1"]})"),
                [](LabOrderApi &api) {
                    // With no remarks argument the payload's own remarks survive unchanged, so the
                    // absent value must not overwrite or erase them.
                    return api.callTypedEndpoint("lab_3f9a", "LO-42", "report", std::nullopt,
                        object(R"({"remarks": "kept", "items": ["lt1"]})"));
                })},
        {"callTypedEndpoint bare",
            orderCall("POST", kBase + "/lab_3f9a/LO-42/confirm", Json::object(),
                [](LabOrderApi &api) {
                    // Neither remarks nor payload still yields an empty object as the body.
                    return api.callTypedEndpoint("lab_3f9a", "LO-42", "confirm", std::nullopt);
                })},
        {"performUtilityAction",
            {"POST", kBase + "/lab_3f9a/LO-42/utility",
                Json::parse(R"({"action":"SEND_APPOINTMENT_REMINDER","payload":{"channel":"SMS"}})"),
                [](LabOrderApi &api) {
                    // The reply holds no order, so flags reports the message and the raw data. The
                    // last argument is nested under "payload", beside "action".
                    return test::flags(api.performUtilityAction(
                        "SEND_APPOINTMENT_REMINDER", "lab_3f9a", "LO-42", object(R"({"channel": "SMS"})")));
                }}},
        {"collectPayment",
            orderCall("POST", kBase + "/collect-payment/lab_3f9a/LO-42",
                Json::parse(R"({"amount":991.0,"mode":"CASH"})"),
                [](LabOrderApi &api) {
                    // The payment object is the whole body; the identifiers stay in the path only,
                    // after the collect-payment segment and not before it as in a transition.
                    return api.collectPayment(
                        "lab_3f9a", "LO-42", object(R"({"amount": 991.0, "mode": "CASH"})"));
                })},
        {"collectPayment bare",
            orderCall("POST", kBase + "/collect-payment/lab_3f9a/LO-42", Json::object(),
                [](LabOrderApi &api) {
                    // An absent payment is sent as an empty object, not as null or as a request
                    // without a body.
                    return api.collectPayment("lab_3f9a", "LO-42", std::nullopt);
                })},
        {"updateInternalNote",
            orderCall("POST", kBase + "/internal-note/lab_3f9a/LO-42",
                Json::parse(R"({"note":"Call first"})"),
                [](LabOrderApi &api) {
                    // The plain text is wrapped in an object under "note".
                    return api.updateInternalNote("lab_3f9a", "LO-42", "Call first");
                })},
    };
    return table;
}

} // namespace

// Each _data slot feeds the slot of the same name, row by row. Operations and missingService run
// entries of calls() by name, while the remaining cases set up their own replies on the session's
// loopback server and then inspect the last request it received.
class TestLabOrderApi : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{kTable, {.slashAfterBase = true}};

private slots:
    // Qt Test runs this before each data row as well as before each plain slot, so rows start from
    // a new case. The exact request count in missingService and the endpoint table it swaps in
    // both rely on that separation.
    void init() { m_session.newCase(); }

    void operations_data()
    {
        test::addClientColumns();
        // One reply serves all the order operations, since they all parse the same full order.
        const QByteArray order = QByteArray::fromStdString(envelope(fixture("order_full.json")).dump());
        // Result word, envelope message, then the id. The id is the fixture's and differs from the
        // requested LO-42, which shows that it was read from the reply and not echoed from the
        // arguments.
        const char *ordered = "ok OK LO-240301-0042";
        test::clientRow("getLabOrders", 200,
            QByteArray::fromStdString(envelope(fixture("order_list_page.json")).dump()), "ok OK 3");
        test::clientRow("getLabOrder", 200, order, ordered);
        test::clientRow("deleteReport", 200, order, ordered);
        // The list operations read a bare array, so these replies are not wrapped by envelope().
        test::clientRow("getOrderSlots", 200, R"([{"shift": "MORNING", "slots": []}, {"shift": "EVENING",
            "slots": []}])",
            "ok MORNING,EVENING");
        test::clientRow(
            "getAppointmentDates", 200, R"([{"label": "Today", "value": "2025-03-02"}])", "ok 2025-03-02");
        test::clientRow("getCustomerLocation", 200,
            QByteArray::fromStdString(envelope({{"latitude", 12.5}, {"longitude", 77.5}}).dump()),
            "ok OK 12.5");
        for (const char *call : {"performTransition", "performTransition remarks", "callTypedEndpoint",
                 "callTypedEndpoint payload", "callTypedEndpoint bare"})
            test::clientRow(call, 200, order, ordered);
        test::clientRow("performUtilityAction", 200,
            R"({"success": true, "message": "Reminder sent", "data": {"sent": 1}})",
            R"(ok Reminder sent {"sent":1})");
        for (const char *call : {"collectPayment", "collectPayment bare", "updateInternalNote"})
            test::clientRow(call, 200, order, ordered);

        // Failures as envelopes or errors.
        const QByteArray refused = R"({"success": false, "message": "Order is locked", "data": null})";
        // The lambda edits a private copy of the fixture, leaving the valid reply above untouched.
        const QByteArray badOrder = [] {
            Json order = fixture("order_full.json");
            // Text where the price should be a number. A single bad line item fails the whole
            // order instead of being skipped.
            order["items"][0]["basePrice"] = "450";
            return QByteArray::fromStdString(envelope(order).dump());
        }();
        // The message follows the verb: GET operations report "Error fetching data" and POST
        // operations "Error posting data". The "boom" in the server's reply does not reach the
        // caller when the status is 500.
        const QList<std::tuple<const char *, const char *>> fetches = {{"getLabOrders", "Error posting data"},
            {"getLabOrder", "Error fetching data"}, {"getCustomerLocation", "Error fetching data"},
            {"deleteReport", "Error posting data"}, {"performTransition", "Error posting data"},
            {"callTypedEndpoint", "Error posting data"}, {"performUtilityAction", "Error posting data"},
            {"collectPayment", "Error posting data"}, {"updateInternalNote", "Error posting data"}};
        // The status is added to the row title because the bare call name already titles the
        // successful row. The closing dash of the result stands for missing data.
        for (const auto &[call, message] : fetches)
            test::clientRow(QByteArray(call) + " 500", call, 500, R"({"success": false, "message": "boom"})",
                QStringLiteral("failed %1 -").arg(QLatin1String(message)));
        // With status 200 and an envelope that reports failure, the server's own message is passed
        // through, in contrast to the 500 rows.
        test::clientRow("refused", "updateInternalNote", 200, refused, "failed Order is locked -");
        test::clientRow("bad line item", "getLabOrder", 200, badOrder, "failed Error fetching data -");
        // A 200 reply without the success flag counts as a failure, not as a success with
        // defaults.
        test::clientRow("utility without flags", "performUtilityAction", 200, R"({"data": {}})",
            "failed Error posting data -");
        test::clientRow("slots 500", "getOrderSlots", 500, "[]", "threw Exception: Error fetching data");
        // The shift lacks its "slots" list, and that one entry makes the whole list fail.
        test::clientRow("slots bad shift", "getOrderSlots", 200, R"([{"shift": "MORNING"}])",
            "threw Exception: Error fetching data");
        // An object is refused even though it has a "data" list inside; this operation does not
        // unwrap envelopes.
        test::clientRow("dates not a list", "getAppointmentDates", 200, R"({"data": []})",
            "threw Exception: Error fetching data");
    }
    void operations() { test::checkClientRow(m_session, calls()); }

    // Each workflow event as the order workflow sends it: straight to its segment when simple,
    // otherwise as a transition carrying the event's name.
    void events_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("remarks");
        // RESCHEDULE_CONFIRM and RESCHEDULED share a segment, but only the second is simple. The
        // lookup is case sensitive: "cancel" is not CANCEL and falls back to "transition". Every
        // event that requires remarks here is also simple, so no transition row carries any.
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
        // Checked apart from the request because a non-simple event has a segment that never
        // reaches the wire: COMPLETE_SERVICE maps to "complete" but is sent to "transition".
        QCOMPARE(OrderEventEndpoint::pathFor(event), segment);
        QCOMPARE(OrderEventEndpoint::isSimple(event), simple);
        QCOMPARE(OrderEventEndpoint::alwaysRequiresRemarks(event), remarks);

        const QString sentSegment = simple ? segment : QStringLiteral("transition");
        m_session.server()
            .on("POST", QStringLiteral("/order/v1/lab-order/lab_3f9a/LO-42/") + sentSegment)
            .reply(200, envelope(fixture("order_full.json")));
        // Passed only for events that require remarks. CANCEL thus posts {"remarks":"Patient
        // asked"}, and SCHEDULED posts {}.
        const std::optional<QString> text = remarks ? std::optional<QString>("Patient asked") : std::nullopt;
        LabOrderApi api;
        const ApiResponse<LabOrderItem> r = simple
            ? test::await(
                api.callTypedEndpoint("lab_3f9a", "LO-42", OrderEventEndpoint::pathFor(event), text))
            : test::await(api.performTransition(event, "lab_3f9a", "LO-42", text));
        QVERIFY2(r.success && r.data, qPrintable(r.message));
        // Starts as an empty object because a default Json is null, which would not match the {}
        // sent for a simple event without remarks.
        Json expected = Json::object();
        if (!simple)
            expected = {{"event", event.toStdString()}, {"labId", "lab_3f9a"}, {"orderId", "LO-42"}};
        if (text)
            expected["remarks"] = text->toStdString();
        // Comparing the dumps as strings makes a mismatch print both bodies in readable form.
        QCOMPARE(QString::fromStdString(m_session.server().lastRequest().json().dump()),
            QString::fromStdString(expected.dump()));
    }

    // Without the service in the endpoint table the request goes out on a path that starts with
    // the text null and fails as the verb fails.
    void missingService_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<Json>("table");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("result");
        // Two degrees of absence: here the service is unknown altogether, while the next table
        // knows the service path but none of its endpoints.
        const Json none = Json::parse(R"({"endpoints": {}})");
        const Json baseOnly
            = Json::parse(R"({"endpoints": {"labOrder": {"serviceEndpoint": "/order/v1/lab-order"}}})");
        QTest::newRow("page") << "getLabOrders" << none << "/null/orders"
                              << "failed Error posting data -";
        // Service and endpoint are both missing, yet "null" appears once, so the two are not each
        // replaced and then joined.
        QTest::newRow("order") << "getLabOrder" << none << "/null/lab_3f9a/LO-42"
                               << "failed Error fetching data -";
        // A known service path does not help when the getOrder entry is missing: "null" takes the
        // place of the whole prefix, base included.
        QTest::newRow("order operation") << "getLabOrder" << baseOnly << "/null/lab_3f9a/LO-42"
                                         << "failed Error fetching data -";
        // Transitions use no endpoint entry, so only the service path turns into "null" and the
        // rest of the target is intact.
        QTest::newRow("transition") << "performTransition" << none << "/null/lab_3f9a/LO-42/transition"
                                    << "failed Error posting data -";
        QTest::newRow("dates") << "getAppointmentDates" << baseOnly << "/null"
                               << "threw Exception: Error fetching data";
        // The query is still appended after the "null" path.
        QTest::newRow("slots") << "getOrderSlots" << none << "/null/lab_3f9a/LO-42?date=2025-03-02"
                               << "threw Exception: Error fetching data";
    }
    void missingService()
    {
        QFETCH(QString, call);
        QFETCH(Json, table);
        QFETCH(QString, target);
        QFETCH(QString, result);
        // Has to come before the call, which resolves its path from the table now in place.
        m_session.useEndpoints(table);
        QCOMPARE(runCall(calls(), call), result);
        // Exactly one request shows that the client neither gives up before sending nor tries
        // again after the failure.
        QCOMPARE(m_session.server().requests().size(), 1);
        QCOMPARE(m_session.server().lastRequest().target(), target);
    }

    void identifiersAreEncoded()
    {
        // The slash, space, question mark and hash are all escaped, so each identifier stays one
        // path segment. Dots are left as they are, but with the slash before them encoded, ".."
        // does not become a segment of its own.
        m_session.server()
            .on("GET", "/order/v1/lab-order/get/lab%2F1%20x/o%3F%231%2F..")
            .reply(200, envelope(fixture("order_full.json")));
        LabOrderApi api;
        const ApiResponse<LabOrderItem> r = test::await(api.getLabOrder("lab/1 x", "o?#1/.."));
        QVERIFY2(r.success, qPrintable(r.message));
        QCOMPARE(m_session.server().lastRequest().target(),
            QStringLiteral("/order/v1/lab-order/get/lab%2F1%20x/o%3F%231%2F.."));

        // The route is registered without the query, which is checked separately below. An empty
        // array is a valid reply and gives an empty list, not an exception.
        m_session.server().on("GET", "/order/v1/lab-order/slots/lab/o").reply(200, Json::array());
        QCOMPARE(test::await(LabOrderApi().getOrderSlots("lab", "o", "2025-03-02&x=1")).size(), 0);
        // Escaping & and = keeps the whole text as the value of date; otherwise x=1 would arrive
        // as a second parameter.
        QCOMPARE(m_session.server().lastRequest().rawQuery, QStringLiteral("date=2025-03-02%26x%3D1"));
    }

    void clientMayBeDroppedWhileRequestRuns()
    {
        // The delay keeps the reply back until the client below is gone.
        m_session.server()
            .on("GET", "/order/v1/lab-order/get/lab/o")
            .delay(100)
            .reply(200, envelope(fixture("order_full.json")));
        // The temporary client is destroyed at the end of this statement, while its coroutine is
        // suspended on the request. The operation must therefore not touch members of the client
        // once it resumes; anything needed later has to live in the coroutine itself.
        auto task = std::make_unique<LabOrderApi>()->getLabOrder("lab", "o");
        const ApiResponse<LabOrderItem> r = test::await(std::move(task));
        QVERIFY2(r.success && r.data, qPrintable(r.message));
        // Reading the items shows that the order was fully parsed after the client had been
        // destroyed.
        QCOMPARE((*r.data)->items.size(), 2);
    }
};

// Gives the tests an application object and event loop without a GUI. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLabOrderApi)
#include "test_laborderapi.moc"
