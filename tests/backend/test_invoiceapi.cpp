// The invoice and receipt clients against the loopback backend.

#include "backend/api/invoiceapi.h"
#include "backend/api/receiptapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// The inner paths are equal, so only the service path shows whether a client has read its own
// entry.
const Json kTable = Json::parse(R"({"endpoints": {
    "invoice": {"serviceEndpoint": "/billing/v1/invoice", "endpoints": {"generateInvoice": "/generate"}},
    "receipt": {"serviceEndpoint": "/billing/v1/receipt", "endpoints": {"generateReceipt": "/generate"}}}})");

QString invoiceSummary(const Invoice &i)
{
    return i->id + u' ' + i->entityId + u' ' + i->file->id;
}

// Makes a table with one entry for either client. The member pointer is captured by value, so the
// stored lambda stays usable after this function returns.
template <class Api>
ClientCalls<Api> generating(const char *client, QCoro::Task<ApiResponse<Invoice>> (Api::*generate)(QString))
{
    // For "invoice" this gives /billing/v1/invoice/generate/LAB_ORDER/LO-42. The call passes just
    // LO-42, so LAB_ORDER must be added by the client.
    const QString target
        = QStringLiteral("/billing/v1/%1/generate/LAB_ORDER/LO-42").arg(QLatin1String(client));
    // The POST carries an empty JSON object, which is not the same as having no body.
    return {{client, {"POST", target, Json::object(), [generate](Api &api) {
                          return envelope((api.*generate)("LO-42"), invoiceSummary);
                      }}}};
}

} // namespace

class TestInvoiceApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{kTable, {.slashAfterBase = true}};

private slots:
    void calls_data()
    {
        addClientColumns();
        // The fixture is spliced in as the file object, and the last two braces close data and
        // envelope.
        const QByteArray invoice = R"({"success": true, "message": "Generated", "data": {"id": "inv_1",
            "entity": "LAB_ORDER", "entityId": "LO-42", "file": )"
            + readFixture("files/file.json") + "}}";
        for (const char *client : {"invoice", "receipt"}) {
            const auto name = [client](const char *what) {
                return QByteArray(client) + what;
            };
            clientRow(client, client, 200, invoice, "ok Generated inv_1 LO-42 file_81");
            clientRow(name(" 500"), client, 500, invoice, "failed Error posting data -");
            // An invoice without its file is refused as a whole, so invoiceSummary() can follow
            // the file without a check.
            clientRow(name(" without file"), client, 200,
                R"({"success": true, "message": "OK", "data": {"id": "i", "entity": "LAB_ORDER",
                    "entityId": "LO-42"}})",
                "failed Error posting data -");
        }
    }
    void calls()
    {
        QFETCH(QString, call);
        // The two tables have different types, one per client class, so the choice is made here
        // and not by a key in one shared table.
        if (call == "invoice")
            checkClientRow(m_session, generating<InvoiceApi>("invoice", &InvoiceApi::generateInvoice));
        else
            checkClientRow(m_session, generating<ReceiptApi>("receipt", &ReceiptApi::generateReceipt));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceApi)
#include "test_invoiceapi.moc"
