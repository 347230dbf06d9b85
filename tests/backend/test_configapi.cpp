// The configuration client against the loopback backend.

#include "backend/api/configapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// Serves twice: as the session's endpoint table, from which getLabConfig takes its base path, and
// as the body served to getAppConfigs. The path for getAppConfigs does not appear in it.
const Json kDocument = {
    {"endpoints",
        {{"entityConfig", {{"serviceEndpoint", "/user/entity-config/v1/"}, {"endpoints", Json::object()}}}}},
    {"serviceConfigs", {{"WEBSOCKET_TOPIC", "user"}}},
};

Json envelopeOf(const Json &data)
{
    return {{"success", true}, {"message", "ok"}, {"data", data}};
}

QByteArray text(const Json &body)
{
    return QByteArray::fromStdString(body.dump());
}

// Maps the row keys to the expected request and to a lambda that condenses the answer, so each row
// can state its expectation as one line of text.
const ClientCalls<ConfigApi> &clientCalls()
{
    static const ClientCalls<ConfigApi> table = {
        {"appConfigs",
            {"GET", "/user/app-config/v1/PROVIDER", noBody(),
                [](ConfigApi &api) {
                    // Takes one value from each half of the document. With kDocument this gives
                    // "/user/entity-config/v1/ user", the trailing slash being kept as served.
                    return envelope(api.getAppConfigs(), [](const AppConfigDTO &d) {
                        return d.endpoints.value("entityConfig").serviceEndpoint + u' '
                            + d.serviceConfigs.value("WEBSOCKET_TOPIC");
                    });
                }}},
        {"labConfig",
            {"GET", "/user/entity-config/v1/LAB/L%2F1?configKey=slot_collection_fee", noBody(),
                [](ConfigApi &api) {
                    // The slash in "L/1" has to arrive as %2F to stay within one path segment. The
                    // configKey query is added by the client, since the caller passes only the lab
                    // id.
                    return envelope(api.getLabConfig("L/1"), [](const ConfigResponse &c) {
                        return c.isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
                    });
                }}},
    };
    return table;
}

} // namespace

class TestConfigApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{kDocument};

private slots:
    void init() { m_session.reset(); }

    void calls_data()
    {
        addClientColumns();
        // Shared by the rows where the reply cannot be used, whether through its status, its
        // syntax or its content; the server's "boom" never shows.
        const char *failed = "failed Error fetching data -";
        // Without a separate key the row name is also the key in clientCalls(). The first "ok" is
        // the result, the second the message.
        clientRow("appConfigs", 200, text(envelopeOf(kDocument)), "ok ok /user/entity-config/v1/ user");
        clientRow(
            "appConfigs server error", "appConfigs", 500, R"({"success": false, "message": "boom"})", failed);
        // The endpoints are required: a well-formed envelope whose document lacks them is a
        // failure and not an empty configuration.
        clientRow("appConfigs document without endpoints", "appConfigs", 200,
            text(envelopeOf({{"serviceConfigs", Json::object()}})), failed);
        clientRow("appConfigs not json", "appConfigs", 200, "<html></html>", failed);
        // The value is served as the text "TRUE" in capitals and has to read as enabled.
        clientRow("labConfig", 200,
            text(envelopeOf({{"configKey", "slot_collection_fee"}, {"configValue", "TRUE"}})),
            "ok ok enabled");
        // A missing configValue is a failure and is not taken to mean disabled.
        clientRow("labConfig value missing", "labConfig", 200,
            R"({"success": true, "message": "ok", "data": {"configKey": "k"}})", failed);
        // A refusal with status 200 keeps the server's own message, unlike the failures above.
        clientRow("labConfig refused", "labConfig", 200, R"({"success": false, "message": "no lab"})",
            "failed no lab -");
    }
    void calls() { checkClientRow(m_session, clientCalls()); }

    // Without the entityConfig service nothing is sent.
    void labConfigWithoutItsService()
    {
        m_session.useEndpoints(Json());
        // The temporary client lives until the end of the full expression, so it outlasts the
        // await that runs its request.
        const ApiResponse<ConfigResponse> answer = await(ConfigApi().getLabConfig("L1"));
        QVERIFY(!answer.success);
        QVERIFY(!answer.data);
        // Separates this case from a failed request: the call has to stop before it reaches the
        // network.
        QVERIFY(m_session.server().requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConfigApi)
#include "test_configapi.moc"
