/*
 * Checks how configuration values and endpoint paths are found, merged, stored and rejected.
 * Values reach the AppConfig singleton in two ways: load() reads the environment asset and the
 * JSON text kept in QSettings, while loadFromDto() takes a parsed server document, merges its
 * values and stores them. Lookups then ask the environment first and the server's values second.
 * The singleton, the environment and the stored preference outlive a single test, so init() has to
 * bring all three back to a known state before each one.
 */
#include "backend/appconfig.h"
#include "backend/environment.h"

#include "awaittask.h"
#include "isolatedsettings.h"
#include "messagecapture.h"

#include <QCoro/QCoroTask>
#include <QSettings>
#include <QTemporaryFile>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using json = nlohmann::ordered_json;

namespace {

AppConfigDTO dto(const json &value)
{
    return AppConfigDTO::fromJson(value);
}

// Each entry covers one path shape: slashes at both ends, an operation without a leading slash, a
// service without a base path. SHARED stands in two sections on purpose, so that the merge order
// shows: the value from layoutConfigs has to win over the one from thirdPartyKeys.
const json kTable = {
    {"endpoints",
        {
            {"labOrder",
                {{"serviceEndpoint", "/order/v1/"},
                    {"endpoints", {{"getOrder", "/lab-orders/"}, {"list", "list"}}}}},
            {"bare", {{"serviceEndpoint", "/bare"}, {"endpoints", {{"run", "/run"}}}}},
            {"noBase", {{"endpoints", {{"op", "/only/"}}}}},
        }},
    {"thirdPartyKeys", {{"MAPS", "k1"}, {"SHARED", "third"}}},
    {"layoutConfigs", {{"SHARED", "layout"}}},
    {"serviceConfigs", {{"SERVICE", "s1"}}},
};

// A new QSettings object is opened on each call, so the tests see the stored text and not what
// AppConfig holds in memory.
QString storedConfigs()
{
    return QSettings().value(QLatin1String(AppConfig::kPreferenceKey)).toString();
}

// An exception thrown by load() comes out of await(), which is what the failure tests rely on.
void loadConfig()
{
    test::await(AppConfig::instance().load());
}

} // namespace

class TestAppConfig : public QObject {
    Q_OBJECT

    std::unique_ptr<test::IsolatedSettings> m_settings;
    // Path in force before any test changes it; init() puts it back after the tests that point
    // elsewhere.
    QString m_envPath;

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<test::IsolatedSettings>();
        m_envPath = Environment::envPath();
    }

    // The settings are cleared twice because clearDynamicConfigs() itself writes "{}" to the
    // preference. Without the second clear a test would start with a stored empty object instead
    // of no stored value.
    void init()
    {
        m_settings->clear();
        Environment::setEnvPath(m_envPath);
        Environment::reset();
        AppConfig::instance().clearDynamicConfigs();
        m_settings->clear();
    }

    void builtInAssetHasLoopbackValues()
    {
        test::MessageCapture capture;
        loadConfig();
        QVERIFY(capture.contains(QStringLiteral("ENV loaded: ")));
        QCOMPARE(AppConfig::instance().get(QStringLiteral("API_BASE_URL")),
            QStringLiteral("http://127.0.0.1:8080"));
        // Only the presence of these keys is checked, not their values; the key doubles as the
        // failure message.
        for (const char *key : {"WEBSOCKET_URL", "GOOGLE_MAP_API_KEY", "TRACKER_MAP_ID", "PICKER_MAP_ID"})
            QVERIFY2(AppConfig::instance().get(QLatin1String(key)).has_value(), key);
    }

    void missingOrEmptyAssetFailsTheLoad()
    {
        Environment::setEnvPath(QStringLiteral("/nonexistent/.env.develop"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, loadConfig());
        QTemporaryFile empty;
        QVERIFY(empty.open());
        // A file that can be read but yields no value must fail just like an absent one. Closing
        // it flushes the text to disk before load() reads it, and the file stays there until the
        // object is destroyed.
        empty.write("# only a comment\n\n");
        empty.close();
        Environment::setEnvPath(empty.fileName());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, loadConfig());
    }

    void parsesEnvironmentLines()
    {
        // Eight lines give five values: the comment, the line without "=" and the line with an
        // empty key are dropped. "export" and outer spaces are removed from B, and a "#" starts a
        // comment in E but is kept inside the quotes of C.
        const auto values
            = Environment::parse(QStringLiteral("# comment\nA=1\n export B = two \nC=\"quoted # "
                                                "kept\"\nD='single'\nE=x # trailing\nbroken\n=nokey\n"));
        QCOMPARE(values.value(QStringLiteral("A")), QStringLiteral("1"));
        QCOMPARE(values.value(QStringLiteral("B")), QStringLiteral("two"));
        QCOMPARE(values.value(QStringLiteral("C")), QStringLiteral("quoted # kept"));
        QCOMPARE(values.value(QStringLiteral("D")), QStringLiteral("single"));
        QCOMPARE(values.value(QStringLiteral("E")), QStringLiteral("x"));
        QCOMPARE(values.size(), 5);
    }

    void environmentComesBeforeServerValues()
    {
        AppConfig &config = AppConfig::instance();
        config.loadFromDto(dto({{"endpoints", json::object()},
            {"serviceConfigs", {{"API_BASE_URL", "http://server"}, {"ONLY_SERVER", "s"}}}}));
        test::MessageCapture capture;
        // Not loaded yet: the server's values answer, with a warning.
        QCOMPARE(config.get(QStringLiteral("API_BASE_URL")), QStringLiteral("http://server"));
        QCOMPARE(capture.warnings().size(), 1);
        QVERIFY(capture.warnings().front().contains(QStringLiteral("API_BASE_URL")));

        // Once the environment is loaded its API_BASE_URL hides the server's, while ONLY_SERVER
        // still falls through to the server's values. A key found in neither gives nullopt, not an
        // empty string.
        Environment::loadFromString(QStringLiteral("API_BASE_URL=http://env\n"));
        QCOMPARE(config.get(QStringLiteral("API_BASE_URL")), QStringLiteral("http://env"));
        QCOMPARE(config.get(QStringLiteral("ONLY_SERVER")), QStringLiteral("s"));
        QCOMPARE(config.get(QStringLiteral("MISSING")), std::nullopt);
    }

    void resolvesEndpoints_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("full");
        QTest::addColumn<bool>("resolved");
        // "/order/v1/" and "/lab-orders/" each lose their trailing slash, and the parts are then
        // joined as they stand.
        QTest::newRow("slashes on both sides") << "labOrder"
                                               << "getOrder"
                                               << "/order/v1"
                                               << "/order/v1/lab-orders" << true;
        // No slash is put between the parts: "/order/v1" and "list" become "/order/v1list". An
        // operation has to bring its own leading slash.
        QTest::newRow("run together") << "labOrder"
                                      << "list"
                                      << "/order/v1"
                                      << "/order/v1list" << true;
        QTest::newRow("plain") << "bare"
                               << "run"
                               << "/bare"
                               << "/bare/run" << true;
        // A known service without a base path has the base "", so the operation's path stands
        // alone as "/only".
        QTest::newRow("no base path") << "noBase"
                                      << "op"
                                      << ""
                                      << "/only" << true;
        QTest::newRow("unknown operation") << "bare"
                                           << "missing"
                                           << "/bare"
                                           << "" << false;
        QTest::newRow("unknown service") << "nope"
                                         << "run"
                                         << ""
                                         << "" << false;
    }

    void resolvesEndpoints()
    {
        QFETCH(QString, service);
        QFETCH(QString, operation);
        QFETCH(QString, base);
        QFETCH(QString, full);
        QFETCH(bool, resolved);
        AppConfig &config = AppConfig::instance();
        // Before a table is loaded nothing resolves, whatever the row. This also shows that init()
        // removed the table of the row before.
        QCOMPARE(config.getFullEndpoint(service, operation), std::nullopt);
        config.loadFromDto(dto(kTable));
        // An unknown service gives nullopt, whereas a service without a base path gives an empty
        // string; callers can tell the two apart.
        if (service == QLatin1String("nope"))
            QCOMPARE(config.getEndpoint(service), std::nullopt);
        else
            QCOMPARE(config.getEndpoint(service), base);
        if (resolved) {
            QCOMPARE(config.getFullEndpoint(service, operation), full);
        } else {
            QCOMPARE(config.getSubEndpoint(service, operation), std::nullopt);
            QCOMPARE(config.getFullEndpoint(service, operation), std::nullopt);
        }
    }

    void mergesServerValuesAndKeepsOldOnes()
    {
        AppConfig &config = AppConfig::instance();
        config.loadFromDto(dto(kTable));
        QCOMPARE(config.dynamicConfigs().value(QStringLiteral("SHARED")), QStringLiteral("layout"));
        // Values and endpoints are treated differently by a second document: MAPS from the first
        // one survives beside OTHER, but the endpoint table is replaced as a whole, so "bare" is
        // gone.
        config.loadFromDto(dto({{"endpoints", json::object()}, {"thirdPartyKeys", {{"OTHER", "o"}}}}));
        QCOMPARE(config.dynamicConfigs().value(QStringLiteral("MAPS")), QStringLiteral("k1"));
        QCOMPARE(config.dynamicConfigs().value(QStringLiteral("OTHER")), QStringLiteral("o"));
        QCOMPARE(config.getEndpoint(QStringLiteral("bare")), std::nullopt);
    }

    void restoresTheTableAfterARestart()
    {
        AppConfig &config = AppConfig::instance();
        config.loadFromDto(dto(kTable));
        // The stored object holds the merged values as plain keys and the whole document as JSON
        // text under "_dto". The endpoint table can only come back from that text, since the flat
        // values don't contain it.
        const json stored = json::parse(storedConfigs().toStdString());
        QVERIFY(stored.at("_dto").is_string());
        QVERIFY(stored.at("MAPS") == "k1");

        // What a new process finds: the same preference, nothing in memory.
        const QString text = storedConfigs();
        // Clearing overwrites the preference, which is why the text is copied beforehand and
        // written back afterwards.
        config.clearDynamicConfigs();
        QSettings().setValue(QLatin1String(AppConfig::kPreferenceKey), text);
        loadConfig();
        QCOMPARE(config.getFullEndpoint(QStringLiteral("labOrder"), QStringLiteral("getOrder")),
            QStringLiteral("/order/v1/lab-orders"));
        QCOMPARE(config.dynamicConfigs().value(QStringLiteral("SERVICE")), QStringLiteral("s1"));
    }

    void clearingLeavesAnEmptyObject()
    {
        AppConfig &config = AppConfig::instance();
        config.loadFromDto(dto(kTable));
        config.clearDynamicConfigs();
        QCOMPARE(storedConfigs(), QStringLiteral("{}"));
        // Loading the stored "{}" must count as having no server document, rather than as a
        // document with an empty table.
        loadConfig();
        QVERIFY(config.dynamicConfigs().isEmpty());
        QVERIFY(!config.serverConfig());
    }

    void unreadableStoredConfigsAreIgnored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("values");
        QTest::newRow("not JSON") << "{not json" << 0;
        QTest::newRow("an array") << "[1,2]" << 0;
        // The outer object is readable, so both of its keys, A and _dto, are kept as values; only
        // the server document is lost.
        QTest::newRow("dto not JSON text") << "{\"A\":\"1\",\"_dto\":\"{oops\"}" << 2;
        // Here _dto is a JSON object itself, not text holding one, so no document is read from it.
        QTest::newRow("dto not an object") << "{\"A\":\"1\",\"_dto\":{\"endpoints\":{}}}" << 2;
        // The inner text parses, but a document without "endpoints" is refused, as in
        // rejectsMalformedDocuments.
        QTest::newRow("dto without endpoints")
            << "{\"A\":\"1\",\"_dto\":\"{\\\"thirdPartyKeys\\\":{}}\"}" << 2;
    }

    void unreadableStoredConfigsAreIgnored()
    {
        QFETCH(QString, stored);
        QFETCH(int, values);
        QSettings().setValue(QLatin1String(AppConfig::kPreferenceKey), stored);
        loadConfig();
        QCOMPARE(AppConfig::instance().dynamicConfigs().size(), values);
        QVERIFY(!AppConfig::instance().serverConfig());
    }

    void rejectsMalformedDocuments_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("no endpoints") << "{\"thirdPartyKeys\":{}}";
        QTest::newRow("endpoints not an object") << "{\"endpoints\":[]}";
        QTest::newRow("service not an object") << "{\"endpoints\":{\"a\":\"x\"}}";
        QTest::newRow("operation not text") << "{\"endpoints\":{\"a\":{\"endpoints\":{\"b\":1}}}}";
        QTest::newRow("key not text") << "{\"endpoints\":{},\"thirdPartyKeys\":{\"K\":5}}";
    }

    void rejectsMalformedDocuments()
    {
        QFETCH(QString, document);
        // The texts are all valid JSON, so parse() succeeds and the exception has to come from
        // fromJson(). A new row must keep to this, or it would pass without testing the shape
        // checks.
        QVERIFY_THROWS_EXCEPTION(std::exception, AppConfigDTO::fromJson(json::parse(document.toStdString())));
    }

    // Null counts as absent for the optional parts, while a value of the wrong type is an error.
    void acceptsNullOptionalParts()
    {
        const auto read = dto(json::parse(
            "{\"endpoints\":{\"a\":{\"serviceEndpoint\":null,\"endpoints\":null}},\"layoutConfigs\":null}"));
        QCOMPARE(read.endpoints.value(QStringLiteral("a")).serviceEndpoint, QString());
        QVERIFY(read.layoutConfigs.isEmpty());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAppConfig)
#include "test_appconfig.moc"
