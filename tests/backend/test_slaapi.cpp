// The service-level status client against the loopback backend.

#include "backend/api/slaapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

const ClientCalls<SlaApi> &calls()
{
    static const ClientCalls<SlaApi> table = {
        {"status",
            {"GET", "/order/v1/sla/LO-42", noBody(),
                [](SlaApi &api) {
                    return envelope(api.getSlaStatus("LO-42"), [](const SLAStatus &s) {
                        return s->orderId.value_or("?") + u' ' + QString::number(s->activeSlas->size());
                    });
                }}},
    };
    return table;
}

} // namespace

class TestSlaApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{Json::parse(R"({"endpoints": {"sla": {"serviceEndpoint": "/order/v1/sla/"}}})"),
        {.slashAfterBase = true}};

private slots:
    void status_data()
    {
        addClientColumns();
        clientRow("status", "status", 200,
            "{\"success\": true, \"message\": \"OK\", \"data\": " + readFixture("sla/status.json") + "}",
            "ok OK ord-7 1");
        clientRow(
            "no data", "status", 200, R"({"success": true, "message": "None", "data": null})", "ok None -");
        clientRow("500", "status", 500, "{}", "failed Error fetching data -");
        clientRow("breached as text", "status", 200,
            R"({"success": true, "message": "OK", "data": {"slaBreached": "yes"}})",
            "failed Error fetching data -");
    }
    void status() { checkClientRow(m_session, calls()); }
};

QTEST_GUILESS_MAIN(TestSlaApi)
#include "test_slaapi.moc"
