// The invoice and receipt clients against the loopback backend.

#include "backend/api/invoiceapi.h"
#include "backend/api/receiptapi.h"

#include "clientharness.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

const Json kTable = Json::parse(R"({"endpoints": {
    "invoice": {"serviceEndpoint": "/billing/v1/invoice", "endpoints": {"generateInvoice": "/generate"}},
    "receipt": {"serviceEndpoint": "/billing/v1/receipt", "endpoints": {"generateReceipt": "/generate"}}}})");

QString run(const QString &client)
{
    const auto summary = [](const Invoice &i) {
        return i->id + u' ' + i->entityId + u' ' + i->file->id;
    };
    if (client == "invoice") {
        InvoiceApi api;
        return envelope(api.generateInvoice("LO-42"), summary);
    }
    ReceiptApi api;
    return envelope(api.generateReceipt("LO-42"), summary);
}

} // namespace

class TestInvoiceApi : public QObject {
    Q_OBJECT

    ClientHarness h;

private slots:
    void initTestCase() { h.start(); }
    void init() { h.reset(kTable); }

    void calls_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        const QByteArray invoice = R"({"success": true, "message": "Generated", "data": {"id": "inv_1",
            "entity": "LAB_ORDER", "entityId": "LO-42", "file": )"
            + readFixture("files/file.json") + "}}";
        for (const char *client : {"invoice", "receipt"}) {
            QTest::addRow("%s", client) << client << 200 << invoice << "ok Generated inv_1 LO-42 file_81";
            QTest::addRow("%s 500", client) << client << 500 << invoice << "failed Error posting data -";
            QTest::addRow("%s without file", client)
                << client << 200
                << QByteArray(R"({"success": true, "message": "OK", "data": {"id": "i", "entity": "LAB_ORDER",
                                  "entityId": "LO-42"}})")
                << "failed Error posting data -";
        }
    }
    void calls()
    {
        QFETCH(QString, client);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        const QString path = QStringLiteral("/billing/v1/%1/generate/LAB_ORDER/LO-42").arg(client);
        h.server->on("POST", path).replyRaw(status, answer, "application/json");
        QCOMPARE(run(client), result);
        QCOMPARE(h.server->requests().size(), 1);
        QCOMPARE(h.server->lastRequest().path, path);
        QCOMPARE(h.sentBody(), QString("{}"));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceApi)
#include "test_invoiceapi.moc"
