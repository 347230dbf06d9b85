// A lab's configuration value and the settings entries of a provider.

#include "domain/providerconfig.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

const char *kEntry = R"({"id": "c1", "providerId": "p1", "scope": "LAB", "entityId": "L1",
    "groupLabel": "Orders", "groupKey": "orders", "configKey": "max_orders",
    "configLabel": "Most orders a day", "configDescription": null, "configValue": "40",
    "valueType": "NUMERIC"})";

Json entryWithout(const char *key)
{
    Json json = Json::parse(kEntry);
    json.erase(key);
    return json;
}

} // namespace

class TestProviderConfig : public QObject {
    Q_OBJECT

private slots:
    void readAndWrite_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("lab value") << "value"
                                   << QByteArray(
                                          R"({"configValue": "TRUE", "configKey": "slot_collection_fee"})")
                                   << QByteArray(
                                          R"({"configKey": "slot_collection_fee", "configValue": "TRUE"})");
        QTest::newRow("lab value without value")
            << "value" << QByteArray(R"({"configKey": "k"})") << QByteArray();
        QTest::newRow("lab value boolean")
            << "value" << QByteArray(R"({"configKey": "k", "configValue": true})") << QByteArray();
        QTest::newRow("entry") << "entry" << QByteArray(kEntry)
                               << QByteArray(Json::parse(kEntry).dump().c_str());
        QTest::newRow("entry without optionals")
            << "entry" << QByteArray(R"({"id": "c", "providerId": "p", "configKey": "k", "configLabel": "K",
                              "configValue": "false", "valueType": "BOOLEAN"})")
            << QByteArray(R"({"id": "c", "providerId": "p", "scope": null, "entityId": null,
                              "groupLabel": null, "groupKey": null, "configKey": "k", "configLabel": "K",
                              "configDescription": null, "configValue": "false", "valueType": "BOOLEAN"})");
        QTest::newRow("entry without valueType")
            << "entry" << QByteArray(entryWithout("valueType").dump().c_str()) << QByteArray();
        QTest::newRow("entry without configLabel")
            << "entry" << QByteArray(entryWithout("configLabel").dump().c_str()) << QByteArray();
    }
    void readAndWrite()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, written);
        const Json in = Json::parse(body.toStdString());
        const auto write = [&]() -> Json {
            if (record == "value")
                return ConfigResponse::reader()(in).toJson();
            return ProviderConfig::reader()(in).toJson();
        };
        if (written.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, write());
            return;
        }
        QCOMPARE(write().dump(), Json::parse(written.toStdString()).dump());
    }

    void slotCollectionFeeFlag_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("capitals") << "TRUE" << true;
        QTest::newRow("mixed") << "True" << true;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("padded") << " true" << false;
        QTest::newRow("empty") << "" << false;
    }
    void slotCollectionFeeFlag()
    {
        QFETCH(QString, value);
        QFETCH(bool, enabled);
        QCOMPARE(
            ConfigResponse({.configKey = "slot_collection_fee", .configValue = value}).isEnabled(), enabled);
    }
};

QTEST_GUILESS_MAIN(TestProviderConfig)
#include "test_providerconfig.moc"
