// The support client: a ticket raised for a dispute, against the loopback backend.

#include "backend/api/supportapi.h"

#include "clientharness.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

class TestSupportApi : public QObject {
    Q_OBJECT

    ClientHarness h;

    static JsonObject ticket()
    {
        return JsonObject(Json::parse(R"({"subject": "Dispute on LO-42", "description": "Charged twice",
            "channel": "Provider App", "orderId": "LO-42", "amount": 450})"));
    }

private slots:
    void initTestCase() { h.start(); }
    void init() { h.reset(Json::parse(R"({"endpoints": {"support": {"serviceEndpoint": "/support/v1"}}})")); }

    void create_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("ticket") << 200
                                << QByteArray(R"({"id": "t-9", "ticketNumber": "1042", "status": "Open",
                                                  "webUrl": "https:\/\/support.example.test\/t-9"})")
                                << "ok t-9 1042";
        QTest::newRow("empty ticket") << 200 << QByteArray("{}") << "ok null null";
        QTest::newRow("500") << 500 << QByteArray("{}")
                             << "threw Exception: Error posting data to /support/v1/tickets: ";
        QTest::newRow("number id") << 200 << QByteArray(R"({"id": 9})")
                                   << "threw Exception: Error posting data to /support/v1/tickets: ";
    }
    void create()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        h.server->on("POST", "/support/v1/tickets").replyRaw(status, answer, "application/json");
        SupportApi api;
        const QString got = outcome(api.createSupportTicket(ticket()), [](const SupportTicketResponse &t) {
            return t->id.value_or("null") + u' ' + t->ticketNumber.value_or("null");
        });
        QVERIFY2(got.startsWith(result), qPrintable(got));
        QCOMPARE(h.server->requests().size(), 1);
        QCOMPARE(h.sentBody(), QString::fromStdString(ticket().json().dump()));
    }
};

QTEST_GUILESS_MAIN(TestSupportApi)
#include "test_supportapi.moc"
