// Every demo order along its workflow, through the application's own clients as the order screens
// send each event (the sheets' fields included): every event an order offers is taken, and every
// order is worked to its end. After each step the order tells one set of facts: its status, stage
// and label are the workflow's, its amounts add up, its timeline lies within its life, and its
// row in the list (found by its search) says the same.

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "backend/api/userapi.h"
#include "domain/laborder.h"
#include "domain/orderlist.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"

#include <QDateTime>
#include <QTest>

#include <cmath>
#include <memory>

using namespace halvo;
using test::DemoBackend;

namespace {

const Json &workflow()
{
    static const Json wf = DemoBackend::demoFixture(QStringLiteral("order-workflow.json"));
    return wf;
}

// The events a walk to the end passes by: they cancel, hold, move the appointment or go sideways.
bool sideEvent(const QString &code)
{
    static const QStringList side = {"CANCEL", "PROVIDER_REJECT", "REJECT_SAMPLE", "ON_HOLD", "SCHEDULED",
        "RESCHEDULED", "REQUEST_RESCHEDULE", "FLAG_FOR_REVIEW", "GENERATE_PARTIAL_REPORT",
        "PAYMENT_COLLECTED_AT_COUNTER", "PAYMENT_COLLECTED_AT_HOME"};
    return side.contains(code);
}

Json reportFile()
{
    return {{"id", "f_7Qm2xK"}, {"mime", "application/pdf"}, {"name", "report.pdf"},
        {"path", "reports/report.pdf"}, {"provider", "DEMO"},
        {"url", "https://files.halvo.example/report.pdf"}, {"ext", "pdf"}, {"size", 184320},
        {"formats", Json::array()}, {"width", nullptr}, {"height", nullptr}};
}

// What the completion sheet sends for the order's kind of service.
Json completion(const QString &workflowType)
{
    const QString type = workflowType.toUpper();
    if (type == u"SAMPLE_BASED")
        return {{"sampleId", "S-1001"}, {"sampleType", "Blood"}};
    if (type == u"IMAGING")
        return {{"scanReferenceId", "SCN-1"}, {"scanType", "MRI"}, {"scanRegion", "Head"}};
    if (type == u"DEVICE_BASED")
        return {{"deviceId", "DEV-7"}};
    if (type == u"PROCEDURE")
        return {{"procedureNotes", "Done without findings"}, {"biopsyTaken", false}};
    return Json::object();
}

} // namespace

class TestDemoOrders : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBackend> m_demo;
    std::unique_ptr<test::LoopbackSession> m_session;

    void freshWorld()
    {
        m_demo = std::make_unique<DemoBackend>();
        m_session->useBaseUrl(m_demo->baseUrl());
        m_session->signIn(m_demo->issueToken("access"));
    }

    std::optional<LabOrderItem> fetch(const QString &id)
    {
        const ApiResponse<LabOrderItem> answer = test::await(LabOrderApi().getLabOrder("lab_3f9a", id));
        return answer.data;
    }

    // The event as the order screens send it.
    ApiResponse<LabOrderItem> send(const LabOrderItem &order, const QString &code)
    {
        const QString lab = order->labId;
        const QString id = order->id;
        LabOrderApi api;
        if (code == u"ASSIGN_AGENT") {
            const QString service = order->serviceType->value;
            const QList<Option> agents
                = test::await(service == u"HOME_COLLECTION" ? UserApi().getPhlebotomists(lab)
                                                            : UserApi().getTechnicians(lab));
            if (agents.isEmpty())
                return {};
            return test::await(api.callTypedEndpoint(lab, id, OrderEventEndpoint::pathFor(code), std::nullopt,
                JsonObject({{"agentId", agents.front()->value.toStdString()},
                    {"agentName", agents.front()->label.toStdString()},
                    {"agentType", service.toStdString()}})));
        }
        if (code == u"SCHEDULED" || code == u"RESCHEDULED" || code == u"REQUEST_RESCHEDULE") {
            for (const Option &date : test::await(api.getAppointmentDates()))
                for (const AppointmentShift &shift : test::await(api.getOrderSlots(lab, id, date->value)))
                    for (const AppointmentSlot &slot : shift->slotList) {
                        if (!slot->available)
                            continue;
                        if (code == u"REQUEST_RESCHEDULE")
                            return test::await(
                                api.performTransition(code, lab, id, QStringLiteral("Patient asked"),
                                    JsonObject({{"requestedDate", date->value.toStdString()},
                                        {"requestedSlotId", slot->id.toStdString()}})));
                        return test::await(api.callTypedEndpoint(lab, id, OrderEventEndpoint::pathFor(code),
                            std::nullopt,
                            JsonObject({{"orderId", id.toStdString()}, {"slotId", slot->id.toStdString()},
                                {"appointmentDate", date->value.toStdString()}, {"slot", slot.toJson()}})));
                    }
            return {};
        }
        if (code == u"COMPLETE_SERVICE")
            return test::await(api.callTypedEndpoint(lab, id, QStringLiteral("complete"), std::nullopt,
                JsonObject(completion(order->workflowType))));
        if (code == u"GENERATE_REPORT" || code == u"GENERATE_PARTIAL_REPORT") {
            Json ready = Json::array();
            for (const LabOrderLineItem &item : order->items)
                ready.push_back(item->labTestId.toStdString());
            if (code == u"GENERATE_PARTIAL_REPORT") {
                ready.erase(ready.begin() + 1, ready.end());
                return test::await(api.performTransition(code, lab, id, std::nullopt,
                    JsonObject({{"file", reportFile()}, {"readyTestIds", ready}})));
            }
            return test::await(api.callTypedEndpoint(lab, id, QStringLiteral("report"), std::nullopt,
                JsonObject({{"file", reportFile()}, {"readyTestIds", ready}})));
        }
        if (code == u"COLLECT_PAYMENT")
            return test::await(api.collectPayment(lab, id, JsonObject(Json{{"mode", "CASH"}})));
        const Json &event = workflow().at("events").at(code.toStdString());
        const std::optional<QString> remarks
            = event.value("requiresRemarks", false) || OrderEventEndpoint::alwaysRequiresRemarks(code)
            ? std::optional<QString>(QStringLiteral("Asked by the patient"))
            : std::nullopt;
        if (OrderEventEndpoint::isSimple(code))
            return test::await(api.callTypedEndpoint(lab, id, OrderEventEndpoint::pathFor(code), remarks));
        return test::await(api.performTransition(code, lab, id, remarks));
    }

    // One set of facts: the workflow's status, amounts that add up, a timeline within the order's
    // life, and the same facts in its list row.
    void checkFacts(const LabOrderItem &order)
    {
        const QString what = order->id + u' ' + order->status;
        const Json &statuses = workflow().at("statuses");
        QVERIFY2(statuses.contains(order->status.toStdString()), qPrintable(what));
        const Json &status = statuses.at(order->status.toStdString());
        QCOMPARE(order->statusLabel.toStdString(), status.at("statusLabel").get<std::string>());
        if (order->stage != u"RESCHEDULE_PENDING")
            QCOMPARE(order->stage.toStdString(), status.at("stage").get<std::string>());
        // No agent before one is assigned.
        if (order->stage == u"NEW" || order->status == u"PROVIDER_CONFIRMED")
            QVERIFY2(!order->phlebotomist && !order->technician, qPrintable(what));

        const auto amount = [](const std::optional<double> &value) {
            return value.value_or(0.0);
        };
        const double rows = amount(order->subTotal) - amount(order->itemDiscount)
            - amount(order->promoDiscount) - amount(order->referralDiscount)
            - double(order->loyaltyPointsRedeemed.value_or(0)) + amount(order->slotFee)
            + amount(order->distanceFee) + amount(order->valueBasedFee) + amount(order->collectionFees)
            + amount(order->totalTax);
        QVERIFY2(
            std::abs(rows - order->total) < 0.005, qPrintable(what + QStringLiteral(" rows %1").arg(rows)));
        QVERIFY2(std::abs(order->paid + order->balance - order->total) < 0.005, qPrintable(what));
        QVERIFY2(order->balance >= 0, qPrintable(what));

        const QDateTime placed = QDateTime::fromString(order->createdAt, Qt::ISODate);
        QVERIFY(placed.isValid());
        int active = 0;
        for (const OrderTimelineEntry &step : order->timeline.value_or(List<OrderTimelineEntry>())) {
            active += step->status == u"ACTIVE";
            if (step->timestamp)
                QVERIFY2(step->timestamp->toQDateTime() >= placed.addSecs(-1)
                        && step->timestamp->toQDateTime() <= QDateTime::currentDateTimeUtc().addSecs(60),
                    qPrintable(what + u' ' + step->title));
        }
        QVERIFY2(active <= 1, qPrintable(what));

        const ApiResponse<SearchResponse> page
            = test::await(LabOrderApi().getLabOrders({{"labId", "lab_3f9a"}, {"pageNumber", 1},
                {"pageSize", 10}, {"queryString", order->id.toStdString()}}));
        QVERIFY(page.data && (*page.data)->rows);
        std::optional<LabOrderListItem> row;
        for (const JsonValue &raw : *(*page.data)->rows)
            if (raw.json().value("id", std::string()) == order->id.toStdString())
                row = LabOrderListItem::fromJson(raw.json());
        QVERIFY2(row, qPrintable(what + " is not in the list"));
        QCOMPARE((*row)->patientName, order->patient->name);
        QCOMPARE((*row)->status, order->status);
        QCOMPARE((*row)->stage, order->stage);
        QCOMPARE((*row)->statusLabel, order->statusLabel);
        QCOMPARE((*row)->total, order->total);
        QCOMPARE((*row)->paid, order->paid);
        QCOMPARE((*row)->balance, order->balance);
        QCOMPARE((*row)->createdAt, order->createdAt);
        QCOMPARE((*row)->appointmentDate, order->appointmentDate);
        QCOMPARE((*row)->phlebotomistName,
            order->phlebotomist ? std::optional<QString>((*order->phlebotomist)->name) : std::nullopt);
        QCOMPARE((*row)->technicianName,
            order->technician ? std::optional<QString>((*order->technician)->name) : std::nullopt);
        QCOMPARE(qsizetype((*row)->items.size()), qsizetype(order->items.size()));
    }

    // The order, run through one event: taken, and the order after it.
    std::optional<LabOrderItem> take(const LabOrderItem &order, const QString &code)
    {
        const ApiResponse<LabOrderItem> answer = send(order, code);
        if (!answer.success) {
            qWarning().noquote() << order->id << code << "refused:" << answer.message;
            return std::nullopt;
        }
        return fetch(order->id);
    }

    static QStringList offered(const LabOrderItem &order)
    {
        QStringList codes;
        for (const LabOrderEvent &event : order->allowedEvents.value_or(List<LabOrderEvent>()))
            codes << event->event;
        return codes;
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<test::LoopbackSession>(
            DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
        freshWorld();
    }

    void everyOfferedEvent_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("code");
        const Json orders = DemoBackend::demoFixture(QStringLiteral("lab-orders.json"));
        for (const Json &spec : orders.at("orders")) {
            const QString id = QString::fromStdString(spec.at("id").get<std::string>());
            const std::optional<LabOrderItem> order = fetch(id);
            QVERIFY2(order, qPrintable(id));
            for (const QString &code : offered(*order))
                QTest::newRow(qPrintable(id + u' ' + code)) << id << code;
        }
    }
    void everyOfferedEvent()
    {
        QFETCH(QString, id);
        QFETCH(QString, code);
        freshWorld();
        const std::optional<LabOrderItem> before = fetch(id);
        QVERIFY(before);
        checkFacts(*before);
        const std::optional<LabOrderItem> after = take(*before, code);
        QVERIFY2(after, qPrintable(id + u' ' + code + " was refused"));
        checkFacts(*after);
    }

    // Each order worked to its end (completed, or cancelled where its path ends there).
    void walkToTheEnd_data()
    {
        QTest::addColumn<QString>("id");
        const Json orders = DemoBackend::demoFixture(QStringLiteral("lab-orders.json"));
        for (const Json &spec : orders.at("orders"))
            QTest::newRow(spec.at("id").get<std::string>().c_str())
                << QString::fromStdString(spec.at("id").get<std::string>());
    }
    void walkToTheEnd()
    {
        QFETCH(QString, id);
        freshWorld();
        std::optional<LabOrderItem> order = fetch(id);
        QVERIFY(order);
        QStringList taken;
        for (int step = 0; step < 25; ++step) {
            const QStringList codes = offered(*order);
            QString next;
            for (const QString &code : codes)
                if (!sideEvent(code)
                    && !(code == u"ASSIGN_AGENT" && ((*order)->phlebotomist || (*order)->technician)))
                    next = next.isEmpty() ? code : next;
            if (next.isEmpty() && codes.contains(QStringLiteral("CANCEL")))
                next = QStringLiteral("CANCEL");
            if (next.isEmpty())
                break;
            taken << next;
            order = take(*order, next);
            QVERIFY2(order, qPrintable(id + u' ' + taken.join(u',') + " was refused"));
            checkFacts(*order);
        }
        QVERIFY2((*order)->status == u"COMPLETED" || (*order)->status == u"CANCELLED",
            qPrintable(id + " ends at " + (*order)->status + " after " + taken.join(u',')));
    }
};

QTEST_GUILESS_MAIN(TestDemoOrders)
#include "test_demoorders.moc"
