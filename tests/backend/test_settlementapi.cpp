// The settlement client against the loopback backend.

#include "backend/api/settlementapi.h"

#include "clientharness.h"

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

using Call = std::function<QString(SettlementApi &)>;

const std::map<QString, Call> &calls()
{
    static const std::map<QString, Call> table = {
        {"getSettlementConfig",
            [](SettlementApi &api) {
                return envelope(api.getSettlementConfig("lab_3f9a"), [](const Json &j) {
                    return QString::fromStdString(j.dump());
                });
            }},
        {"getSettlementsByLab",
            [](SettlementApi &api) {
                // The dashboard's request: no lab, no status, and a sort the client replaces.
                const SettlementSearchRequest request({.pageNumber = 1,
                    .pageSize = 5,
                    .sortOn = QString("amount"),
                    .sortOrder = QString("asc")});
                return envelope(api.getSettlementsByLab("lab_3f9a", request), [](const SearchResponse &p) {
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
            }},
        {"getSettlementStatistics",
            [](SettlementApi &api) {
                return outcome(api.getSettlementStatistics("lab_3f9a"), [](const SettlementStatistics &s) {
                    return QStringLiteral("%1 %2").arg(s->pendingCount).arg(s->totalSettledAmount);
                });
            }},
        {"getSettlement",
            [](SettlementApi &api) {
                return outcome(api.getSettlement("st-1"), settlementSummary);
            }},
        {"processPayment",
            [](SettlementApi &api) {
                return outcome(api.processPayment("st-1", " UTR-99 "), settlementSummary);
            }},
    };
    return table;
}

} // namespace

class TestSettlementApi : public QObject {
    Q_OBJECT

    ClientHarness h;

    QString run(const QString &name)
    {
        SettlementApi api;
        return calls().at(name)(api);
    }

private slots:
    void initTestCase() { h.start(); }
    void init() { h.reset(kTable); }

    void operations_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        const QByteArray detail = QByteArray::fromStdString(settlement().dump());
        QTest::newRow("getSettlementConfig")
            << "getSettlementConfig" << QByteArray("GET")
            << "/provider/v1/labs/settlement/lab_3f9a/settlement-config"
            << QByteArray(R"({"success": true, "message": "OK", "data": {"cycleDays": 15}})")
            << R"(ok OK {"cycleDays":15})";
        QTest::newRow("getSettlementsByLab")
            << "getSettlementsByLab" << QByteArray("POST") << "/order/v1/config/settlements/lab/lab_3f9a"
            << QByteArray(R"({"success": true, "message": "OK", "data": {"pageNo": 1, "totalCount": 3,
                              "totalPages": 1, "rows": [{"id": "a", "status": "PENDING"}, 7,
                              {"id": "b", "settlementDirection": "SIDEWAYS"}, {"id": "c"}]}})")
            << "ok OK a,skipped,skipped,c";
        QTest::newRow("getSettlementStatistics")
            << "getSettlementStatistics" << QByteArray("GET")
            << "/order/v1/config/settlements/statistics/lab_3f9a"
            << QByteArray(R"({"pendingCount": 2, "totalSettledAmount": 1500.5})") << "ok 2 1500.5";
        QTest::newRow("getSettlement")
            << "getSettlement" << QByteArray("GET") << "/order/v1/config/settlements/st-1" << detail
            << "ok st-1 ESettlementDirection.LAB_TO_HALVO";
        QTest::newRow("processPayment")
            << "processPayment" << QByteArray("POST") << "/order/v1/config/settlements/st-1/process-payment"
            << detail << "ok st-1 ESettlementDirection.LAB_TO_HALVO";
    }
    void operations()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        h.server->on(method, target).replyRaw(200, answer, "application/json");
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        QCOMPARE(run(call), result);
        QCOMPARE(h.server->requests().size(), 1);
        const RecordedRequest sent = h.server->lastRequest();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target(), target);
        if (method == "GET") {
            QVERIFY(sent.body.isEmpty());
            return;
        }
        const Json body = sent.json();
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
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        const QByteArray boom = R"({"success": false, "message": "boom"})";
        QTest::newRow("config 500") << "getSettlementConfig" << 500 << boom << "failed Error fetching data -";
        QTest::newRow("config data a list")
            << "getSettlementConfig" << 200 << QByteArray(R"({"success": true, "message": "OK", "data": []})")
            << "failed Error fetching data -";
        QTest::newRow("config without message")
            << "getSettlementConfig" << 200 << QByteArray(R"({"success": true, "data": {}})")
            << "failed Error fetching data -";
        QTest::newRow("config refused")
            << "getSettlementConfig" << 200
            << QByteArray(R"({"success": false, "message": "No config", "data": null})")
            << "failed No config -";
        QTest::newRow("list 500") << "getSettlementsByLab" << 500 << boom << "failed Error posting data -";
        QTest::newRow("statistics 500")
            << "getSettlementStatistics" << 500 << boom
            << "threw Exception: Error fetching data from /order/v1/config/settlements/statistics/lab_3f9a: ";
        QTest::newRow("statistics a text count")
            << "getSettlementStatistics" << 200 << QByteArray(R"({"pendingCount": "2"})")
            << "threw Exception: Error fetching data from /order/v1/config/settlements/statistics/lab_3f9a: ";
        QTest::newRow("settlement unknown direction")
            << "getSettlement" << 200 << QByteArray(R"({"settlementDirection": "SIDEWAYS"})")
            << "threw Exception: Error fetching data from /order/v1/config/settlements/st-1: ";
        QTest::newRow("payment 500")
            << "processPayment" << 500 << boom
            << "threw Exception: Error posting data to /order/v1/config/settlements/st-1/process-payment: ";
    }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        for (const char *method : {"GET", "POST"})
            for (const char *path : {"/provider/v1/labs/settlement/lab_3f9a/settlement-config",
                     "/order/v1/config/settlements/lab/lab_3f9a",
                     "/order/v1/config/settlements/statistics/lab_3f9a", "/order/v1/config/settlements/st-1",
                     "/order/v1/config/settlements/st-1/process-payment"})
                h.server->on(method, path).replyRaw(status, answer, "application/json");
        const QString got = run(call);
        // A thrown error ends with the underlying cause, which is the transport's own text.
        QVERIFY2(got.startsWith(result), qPrintable(got));
        QCOMPARE(h.server->requests().size(), 1);
    }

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
        h.reset(Json::parse(R"({"endpoints": {"labOrder": {"serviceEndpoint": "/order/v1/lab-order"}}})"));
        QCOMPARE(run(call), result);
        QCOMPARE(h.server->requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSettlementApi)
#include "test_settlementapi.moc"
