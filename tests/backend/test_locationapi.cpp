// The location client: an agent's live position read and sent, against the loopback backend.

#include "backend/api/locationapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// Each entry pairs the request the client must send (verb, target, body) with a lambda that makes
// the call and flattens its result to one line of text. The rows in calls_data pick an entry by
// its key, so a renamed key has to change there too.
const ClientCalls<LocationApi> &clientCalls()
{
    static const ClientCalls<LocationApi> table = {
        {"get",
            {"GET", "/tracking/v1/get/usr_7", noBody(),
                [](LocationApi &api) {
                    // The formatter only covers the data part; the flag and the message come
                    // before it, as in "ok OK 12.97,77.59", and "-" stands where there is no data.
                    return envelope(api.getLocation("usr_7"), [](const LiveLocation &l) {
                        return QStringLiteral("%1,%2").arg(l->latitude).arg(l->longitude);
                    });
                }}},
        {"update",
            {"PUT", "/tracking/v1/update/usr_7", Json::parse(R"({"latitude": 12.9, "longitude": 77.6})"),
                [](LocationApi &api) {
                    // The same JSON is passed in and expected on the wire, so the body must go out
                    // unchanged, with the user id in the path alone.
                    return flags(api.updateLocation(
                        "usr_7", JsonObject(Json::parse(R"({"latitude": 12.9, "longitude": 77.6})"))));
                }}},
    };
    return table;
}

} // namespace

class TestLocationApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{Json::parse(R"({"endpoints": {"location": {"serviceEndpoint": "/tracking/v1",
        "endpoints": {"getLocation": "/get", "updateLocation": "/update"}}}})"),
        {.slashAfterBase = true}};

private slots:
    void calls_data()
    {
        addClientColumns();
        clientRow("get", 200, R"({"success": true, "message": "OK",
            "data": {"latitude": 12.97, "longitude": 77.59, "speed": 1.5}})",
            "ok OK 12.97,77.59");
        // One missing coordinate fails the whole read: the server's "OK" gives way to the client's
        // own error text and no half-filled location comes back.
        clientRow("get without latitude", "get", 200,
            R"({"success": true, "message": "OK", "data": {"longitude": 1}})",
            "failed Error fetching data -");
        clientRow("get 500", "get", 500, "{}", "failed Error fetching data -");
        clientRow("update", 200, R"({"success": true, "message": "Saved", "data": {"ok": true}})",
            R"(ok Saved {"ok":true})");
        // A success flag is not enough for a write; without a message the answer counts as failed.
        clientRow(
            "update without message", "update", 200, R"({"success": true})", "failed Error posting data -");
        clientRow("update 500", "update", 500, "{}", "failed Error posting data -");
    }
    void calls() { checkClientRow(m_session, clientCalls()); }
};

QTEST_GUILESS_MAIN(TestLocationApi)
#include "test_locationapi.moc"
