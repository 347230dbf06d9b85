// The settlement client against the loopback backend.

#include "backend/api/settlementapi.h"

#include "clientcase.h"
#include "domain/kitvalues.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

const Json kTable = Json::parse(R"({"endpoints": {
    "orderConfig": {"serviceEndpoint": "/order/v1/config/", "endpoints": {}},
    "provider": {"serviceEndpoint": "/provider/v1", "endpoints": {}}}})");

Json settlement()
{
    return Json::parse(readFixture(QStringLiteral("settlements/settlement.json")).toStdString());
}

QString settlementSummary(const SettlementResponse &s)
{
    return s->id.value_or("?") + u' ' + enumText(*s->settlementDirection);
}

const ClientCalls<SettlementApi> &calls()
{
    static const ClientCalls<SettlementApi> table = {
        {"getSettlementConfig",
            {"GET", "/provider/v1/labs/settlement/lab_3f9a/settlement-config", noBody(),
                [](SettlementApi &api) {
                    return flags(api.getSettlementConfig("lab_3f9a"));
                }}},
        {"getSettlementsByLab",
            {"POST", "/order/v1/config/settlements/lab/lab_3f9a", anyBody(),
                [](SettlementApi &api) {
                    // The dashboard's request: no lab, no status, and a sort the client replaces.
                    const SettlementSearchRequest request({.pageNumber = 1,
                        .pageSize = 5,
                        .sortOn = QString("amount"),
                        .sortOrder = QString("asc")});
                    return envelope(
                        api.getSettlementsByLab("lab_3f9a", request), [](const SearchResponse &p) {
                            QStringList ids;
                            for (const JsonValue &row : *p->rows) {
                                try {
                                    ids << SettlementListItem::reader()(row.json())->id.value_or("?");
                                } catch (const JsonReadError &) {
                                    ids << "skipped";
                                }
                            }
                            return ids.join(u',');
                        });
                }}},
        {"getSettlementStatistics",
            {"GET", "/order/v1/config/settlements/statistics/lab_3f9a", noBody(),
                [](SettlementApi &api) {
                    return outcome(
                        api.getSettlementStatistics("lab_3f9a"), [](const SettlementStatistics &s) {
                            return QStringLiteral("%1 %2").arg(s->pendingCount).arg(s->totalSettledAmount);
                        });
                }}},
        {"getSettlement",
            {"GET", "/order/v1/config/settlements/st-1", noBody(),
                [](SettlementApi &api) {
                    return outcome(api.getSettlement("st-1"), settlementSummary);
                }}},
        {"processPayment",
            {"POST", "/order/v1/config/settlements/st-1/process-payment", anyBody(),
                [](SettlementApi &api) {
                    return outcome(api.processPayment("st-1", " UTR-99 "), settlementSummary);
                }}},
    };
    return table;
}

} // namespace

class TestSettlementApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{kTable, {.slashAfterBase = true}};

private slots:
    void operations_data()
    {
        addClientColumns();
        const QByteArray detail = QByteArray::fromStdString(settlement().dump());
        clientRow("getSettlementConfig", 200,
            R"({"success": true, "message": "OK", "data": {"cycleDays": 15}})", R"(ok OK {"cycleDays":15})");
        clientRow("getSettlementsByLab", 200, R"({"success": true, "message": "OK", "data": {"pageNo": 1,
            "totalCount": 3, "totalPages": 1, "rows": [{"id": "a", "status": "PENDING"}, 7,
            {"id": "b", "settlementDirection": "SIDEWAYS"}, {"id": "c"}]}})",
            "ok OK a,skipped,skipped,c");
        clientRow("getSettlementStatistics", 200, R"({"pendingCount": 2, "totalSettledAmount": 1500.5})",
            "ok 2 1500.5");
        clientRow("getSettlement", 200, detail, "ok st-1 ESettlementDirection.LAB_TO_HALVO");
        clientRow("processPayment", 200, detail, "ok st-1 ESettlementDirection.LAB_TO_HALVO");
    }
    void operations()
    {
        QFETCH(QString, call);
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        checkClientRow(m_session, calls());
        if (QTest::currentTestFailed() || calls().at(call).method == "GET")
            return;
        const Json body = m_session.server().lastRequest().json();
        if (call == "getSettlementsByLab") {
            QCOMPARE(body.size(), std::size_t(29));
            QVERIFY(body.at("labId") == "lab_3f9a" && body.at("sortOn") == "createdAt"
                && body.at("sortOrder") == "desc" && body.at("pageSize") == 5 && body.at("status").is_null());
            return;
        }
        Json rest = body;
        rest.erase("paymentInitiatedAt");
        QCOMPARE(QString::fromStdString(rest.dump()),
            compact(R"({"settlementId": "st-1", "paymentTransactionId": "UTR-99", "paymentCompletedAt": null,
                        "processedBy": "PROVIDER_USER"})"));
        QVERIFY(
            body.begin().key() == "settlementId" && std::next(body.begin(), 2).key() == "paymentInitiatedAt");
        const auto started = DateTime::parse(body.at("paymentInitiatedAt").get<std::string>());
        QVERIFY(started && started->isUtc());
        QVERIFY(
            before <= started->toQDateTime() && started->toQDateTime() <= QDateTime::currentDateTimeUtc());
    }

    void failures_data()
    {
        addClientColumns();
        const QByteArray boom = R"({"success": false, "message": "boom"})";
        clientRow("config 500", "getSettlementConfig", 500, boom, "failed Error fetching data -");
        clientRow("config data a list", "getSettlementConfig", 200,
            R"({"success": true, "message": "OK", "data": []})", "failed Error fetching data -");
        clientRow("config without message", "getSettlementConfig", 200, R"({"success": true, "data": {}})",
            "failed Error fetching data -");
        clientRow("config refused", "getSettlementConfig", 200,
            R"({"success": false, "message": "No config", "data": null})", "failed No config -");
        clientRow("list 500", "getSettlementsByLab", 500, boom, "failed Error posting data -");
        // A thrown error ends with the underlying cause, which is the transport's own text.
        clientRow("statistics 500", "getSettlementStatistics", 500, boom,
            "threw Exception: Error fetching data from /order/v1/config/settlements/statistics/lab_3f9a: …");
        clientRow("statistics a text count", "getSettlementStatistics", 200, R"({"pendingCount": "2"})",
            "threw Exception: Error fetching data from /order/v1/config/settlements/statistics/lab_3f9a: …");
        clientRow("settlement unknown direction", "getSettlement", 200,
            R"({"settlementDirection": "SIDEWAYS"})",
            "threw Exception: Error fetching data from /order/v1/config/settlements/st-1: …");
        clientRow("payment 500", "processPayment", 500, boom,
            "threw Exception: Error posting data to /order/v1/config/settlements/st-1/process-payment: …");
    }
    void failures() { checkClientRow(m_session, calls()); }

    // Without its service in the endpoint table each operation answers at once, sending nothing.
    void missingService_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("result");
        QTest::newRow("config") << "getSettlementConfig"
                                << "failed Provider endpoint not configured -";
        QTest::newRow("list") << "getSettlementsByLab"
                              << "failed Settlement endpoint not configured -";
        QTest::newRow("statistics") << "getSettlementStatistics"
                                    << "threw Exception: Settlement endpoint not configured";
        QTest::newRow("detail") << "getSettlement"
                                << "threw Exception: Settlement endpoint not configured";
        QTest::newRow("payment") << "processPayment"
                                 << "threw Exception: Settlement endpoint not configured";
    }
    void missingService()
    {
        QFETCH(QString, call);
        QFETCH(QString, result);
        m_session.newCase(
            Json::parse(R"({"endpoints": {"labOrder": {"serviceEndpoint": "/order/v1/lab-order"}}})"));
        QCOMPARE(runCall(calls(), call), result);
        QCOMPARE(m_session.server().requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSettlementApi)
#include "test_settlementapi.moc"
