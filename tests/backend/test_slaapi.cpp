// The service-level status client against the loopback backend.

#include "backend/api/slaapi.h"

#include "clientharness.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

class TestSlaApi : public QObject {
    Q_OBJECT

    ClientHarness h;

private slots:
    void initTestCase() { h.start(); }
    void init() { h.reset(Json::parse(R"({"endpoints": {"sla": {"serviceEndpoint": "/order/v1/sla/"}}})")); }

    void status_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("status") << 200
                                << "{\"success\": true, \"message\": \"OK\", \"data\": "
                + readFixture("sla/status.json") + "}"
                                << "ok OK ord-7 1";
        QTest::newRow("no data") << 200 << QByteArray(R"({"success": true, "message": "None", "data": null})")
                                 << "ok None -";
        QTest::newRow("500") << 500 << QByteArray("{}") << "failed Error fetching data -";
        QTest::newRow("breached as text")
            << 200 << QByteArray(R"({"success": true, "message": "OK", "data": {"slaBreached": "yes"}})")
            << "failed Error fetching data -";
    }
    void status()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        h.server->on("GET", "/order/v1/sla/LO-42").replyRaw(status, answer, "application/json");
        SlaApi api;
        QCOMPARE(envelope(api.getSlaStatus("LO-42"),
                     [](const SLAStatus &s) {
                         return s->orderId.value_or("?") + u' ' + QString::number(s->activeSlas->size());
                     }),
            result);
        QCOMPARE(h.server->requests().size(), 1);
        QCOMPARE(h.server->lastRequest().method, QByteArray("GET"));
    }
};

QTEST_GUILESS_MAIN(TestSlaApi)
#include "test_slaapi.moc"
