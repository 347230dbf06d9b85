// A lab's configuration value and the settings entries of a provider.

#include "domain/providerconfig.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// The complete entry that other rows start from. It is text, so each use parses a fresh value and
// one row's change cannot reach another.
const char *kEntry = R"({"id": "c1", "providerId": "p1", "scope": "LAB", "entityId": "L1",
    "groupLabel": "Orders", "groupKey": "orders", "configKey": "max_orders",
    "configLabel": "Most orders a day", "configDescription": null, "configValue": "40",
    "valueType": "NUMERIC"})";

// Swaps one key's value for recordcases::missing(), so the row stands for an absent key rather
// than an explicit null.
Json entryWithout(const char *key)
{
    return recordcases::withKey(Json::parse(kEntry), key, recordcases::missing());
}

} // namespace

class TestProviderConfig : public QObject {
    Q_OBJECT

private slots:
    // An empty last column means that the read must fail.
    void readAndWrite_data()
    {
        recordcases::addColumns();
        QTest::newRow("lab value") << "value"
                                   << QByteArray(
                                          R"({"configValue": "TRUE", "configKey": "slot_collection_fee"})")
                                   << QByteArray(
                                          R"({"configKey": "slot_collection_fee", "configValue": "TRUE"})");
        QTest::newRow("lab value without value")
            << "value" << QByteArray(R"({"configKey": "k"})") << QByteArray();
        // A JSON true is refused although the text "TRUE" is accepted above: the value is held as
        // text, and isEnabled() judges its meaning later.
        QTest::newRow("lab value boolean")
            << "value" << QByteArray(R"({"configKey": "k", "configValue": true})") << QByteArray();
        QTest::newRow("entry") << "entry" << QByteArray(kEntry)
                               << QByteArray(Json::parse(kEntry).dump().c_str());
        // Six keys go in and eleven come out: the five nullable ones are written as null instead
        // of being left out.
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
        // The row's first column picks the record type here, so a row of a new kind needs its own
        // entry in this map.
        recordcases::checkRow({{"value", recordcases::roundTrip<ConfigResponse>()},
            {"entry", recordcases::roundTrip<ProviderConfig>()}});
    }

    void slotCollectionFeeFlag_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("capitals") << "TRUE" << true;
        QTest::newRow("mixed") << "True" << true;
        QTest::newRow("yes") << "yes" << false;
        // Letter case is ignored but blanks are not trimmed, so " true" counts as off.
        QTest::newRow("padded") << " true" << false;
        QTest::newRow("empty") << "" << false;
    }
    void slotCollectionFeeFlag()
    {
        QFETCH(QString, value);
        QFETCH(bool, enabled);
        // Built straight from its fields, which tests the text rule apart from the JSON reader.
        QCOMPARE(
            ConfigResponse({.configKey = "slot_collection_fee", .configValue = value}).isEnabled(), enabled);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProviderConfig)
#include "test_providerconfig.moc"
