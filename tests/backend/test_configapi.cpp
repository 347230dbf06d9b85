// The configuration client against the loopback backend.

#include "backend/api/configapi.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "isolatedsettings.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;
using json = nlohmann::ordered_json;

namespace {

const json kDocument = {
    {"endpoints",
        {{"entityConfig", {{"serviceEndpoint", "/user/entity-config/v1/"}, {"endpoints", json::object()}}}}},
    {"serviceConfigs", {{"WEBSOCKET_TOPIC", "user"}}},
};

json envelope(const json &data)
{
    return {{"success", true}, {"message", "ok"}, {"data", data}};
}

} // namespace

class TestConfigApi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::IsolatedSettings> m_settings;
    std::unique_ptr<test::FakeBackend> m_server;

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<test::IsolatedSettings>();
        LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
    }

    void init()
    {
        m_server = std::make_unique<test::FakeBackend>();
        Environment::reset();
        Environment::loadFromString("API_BASE_URL=" + m_server->baseUrl());
        AppConfig::instance().clearDynamicConfigs();
    }

    void appConfigs()
    {
        m_server->on("GET", "/user/app-config/v1/PROVIDER").reply(200, envelope(kDocument));
        const ApiResponse<AppConfigDTO> answer = test::await(ConfigApi().getAppConfigs());
        QVERIFY(answer.success);
        QVERIFY(answer.data);
        QCOMPARE(answer.data->endpoints.value("entityConfig").serviceEndpoint, "/user/entity-config/v1/");
        QCOMPARE(answer.data->serviceConfigs.value("WEBSOCKET_TOPIC"), "user");
        QCOMPARE(m_server->lastRequest().method, QByteArray("GET"));
        QCOMPARE(m_server->lastRequest().target(), "/user/app-config/v1/PROVIDER");
    }

    void appConfigsFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"success": false, "message": "boom"})");
        QTest::newRow("document without endpoints")
            << 200 << QByteArray(envelope({{"serviceConfigs", json::object()}}).dump().c_str());
        QTest::newRow("not json") << 200 << QByteArray("<html></html>");
    }
    void appConfigsFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_server->on("GET", "/user/app-config/v1/PROVIDER").replyRaw(status, body, "application/json");
        const ApiResponse<AppConfigDTO> answer = test::await(ConfigApi().getAppConfigs());
        QVERIFY(!answer.success);
        QCOMPARE(answer.message, "Error fetching data");
        QVERIFY(!answer.data);
    }

    void labConfig()
    {
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson(kDocument));
        m_server->on("GET", "/user/entity-config/v1/LAB/L%2F1")
            .reply(200, envelope({{"configKey", "slot_collection_fee"}, {"configValue", "TRUE"}}));
        const ApiResponse<ConfigResponse> answer = test::await(ConfigApi().getLabConfig("L/1"));
        QVERIFY(answer.success);
        QVERIFY(answer.data && answer.data->isEnabled());
        QCOMPARE(m_server->lastRequest().target(),
            "/user/entity-config/v1/LAB/L%2F1?configKey=slot_collection_fee");
    }

    void labConfigFailures_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no entityConfig service") << false << QByteArray();
        QTest::newRow("value missing") << true << QByteArray(R"({"success": true, "message": "ok",
                                                                   "data": {"configKey": "k"}})");
        QTest::newRow("refused") << true << QByteArray(R"({"success": false, "message": "no lab"})");
    }
    void labConfigFailures()
    {
        QFETCH(bool, configured);
        QFETCH(QByteArray, body);
        if (configured)
            AppConfig::instance().loadFromDto(AppConfigDTO::fromJson(kDocument));
        m_server->on("GET", "/user/entity-config/v1/LAB/L1").replyRaw(200, body, "application/json");
        const ApiResponse<ConfigResponse> answer = test::await(ConfigApi().getLabConfig("L1"));
        QVERIFY(!answer.success);
        QVERIFY(!answer.data);
        if (!configured)
            QVERIFY(m_server->requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConfigApi)
#include "test_configapi.moc"
