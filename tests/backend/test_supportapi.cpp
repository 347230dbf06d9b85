// The support client: a ticket raised for a dispute, against the loopback backend.

#include "backend/api/supportapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// Serves both as the argument of the call and as the expected request body, so the two cannot
// drift apart.
JsonObject ticket()
{
    return JsonObject(Json::parse(R"({"subject": "Dispute on LO-42", "description": "Charged twice",
        "channel": "Provider App", "orderId": "LO-42", "amount": 450})"));
}

const ClientCalls<SupportApi> &calls()
{
    static const ClientCalls<SupportApi> table = {
        {"create",
            {"POST", "/support/v1/tickets", ticket().json(),
                [](SupportApi &api) {
                    // Absent fields are written as "null", so a row can tell them from empty text.
                    return outcome(api.createSupportTicket(ticket()), [](const SupportTicketResponse &t) {
                        return t->id.value_or("null") + u' ' + t->ticketNumber.value_or("null");
                    });
                }}},
    };
    return table;
}

} // namespace

class TestSupportApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{
        Json::parse(R"({"endpoints": {"support": {"serviceEndpoint": "/support/v1"}}})"),
        {.slashAfterBase = true}};

private slots:
    void create_data()
    {
        addClientColumns();
        clientRow("ticket", "create", 200, R"({"id": "t-9", "ticketNumber": "1042", "status": "Open",
            "webUrl": "https:\/\/support.example.test\/t-9"})",
            "ok t-9 1042");
        // Both fields are optional: an empty object is still a success.
        clientRow("empty ticket", "create", 200, "{}", "ok null null");
        clientRow(
            "500", "create", 500, "{}", "threw Exception: Error posting data to /support/v1/tickets: …");
        // The HTTP status alone does not decide. A 200 whose body says success is false throws
        // with the same prefix as the 500 above.
        clientRow("refusal", "create", 200, R"({"success": false, "message": "Ticket service down"})",
            "threw Exception: Error posting data to /support/v1/tickets: …");
        // A numeric id is not turned into text: the wrong type makes the whole call fail.
        clientRow("number id", "create", 200, R"({"id": 9})",
            "threw Exception: Error posting data to /support/v1/tickets: …");
    }
    void create() { checkClientRow(m_session, calls()); }
};

QTEST_GUILESS_MAIN(TestSupportApi)
#include "test_supportapi.moc"
