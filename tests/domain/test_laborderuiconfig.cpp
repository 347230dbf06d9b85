// The lab-order display configuration.

#include "domain/laborderuiconfig.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {
} // namespace

// Puts one configuration fixture through a read and a write and expects the same text back, then
// damages copies of it to see which inputs are refused. The table-driven test loads the fixture
// afresh for each row and edits it at a JSON pointer, so rows do not affect one another. A missing
// block, icon or colour raises JsonReadError, whereas a missing label or sort order is accepted.
class TestLabOrderUIConfig : public QObject {
    Q_OBJECT

private slots:
    void roundTrip()
    {
        const Json in = recordcases::fixture("access/laborderuiconfig.json");
        const LabOrderUIConfig config = LabOrderUIConfig::reader()(in);
        // The dumped text also pins key order and number form: a 1 written back as 1.0 would fail
        // here.
        QVERIFY2(config.toJson().dump() == in.dump(), config.toJson().dump().c_str());
        QCOMPARE(config->serviceType->entity, "SERVICE_TYPE");
        QCOMPARE(config->workflowType->configs.size(), 1);
        QVERIFY(!config->status->configs.at(0)->label);
        // With -1 as the fallback, an unset sort order shows up as a failed comparison.
        QCOMPARE(config->stage->configs.at(0)->sortOrder.value_or(-1), 1);
        QVERIFY(config.toString().startsWith("LabOrderUIConfig(stage: EntityUIConfigBlock(entity: STAGE, "));
        QVERIFY(config.toString().contains(", serviceType: EntityUIConfigBlock("));
    }

    // Each case changes the fixture at a JSON pointer (erasing it when `value` is empty) and
    // expects the read to fail or not.
    void departures_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reads");
        QTest::newRow("without workflow_type") << "/workflow_type" << QByteArray() << false;
        QTest::newRow("without service_type") << "/service_type" << QByteArray() << false;
        // Fractions are cut, so 3.7 is written back as 3, but the quoted 3 in the next row is
        // refused because text is not converted.
        QTest::newRow("version truncated") << "/stage/version" << QByteArray("3.7") << true;
        QTest::newRow("version as text") << "/stage/version" << QByteArray("\"3\"") << false;
        QTest::newRow("without configs") << "/status/configs" << QByteArray() << false;
        QTest::newRow("item without icon") << "/stage/configs/0/icon" << QByteArray() << false;
        QTest::newRow("item without colour") << "/stage/configs/0/color" << QByteArray() << false;
        QTest::newRow("item without label") << "/stage/configs/0/label" << QByteArray() << true;
        QTest::newRow("item without sort order") << "/stage/configs/0/sortOrder" << QByteArray() << true;
        QTest::newRow("sort order truncated") << "/stage/configs/0/sortOrder" << QByteArray("2.9") << true;
        QTest::newRow("item key a number") << "/department/configs/0/key" << QByteArray("1") << false;
    }
    void departures()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, reads);
        Json in = recordcases::fixture("access/laborderuiconfig.json");
        const Json::json_pointer at(pointer.toStdString());
        // A value is erased through its parent: for /stage/configs/0/icon the parent is
        // /stage/configs/0 and the erased key is icon.
        if (value.isEmpty())
            in[at.parent_pointer()].erase(at.back());
        else
            in[at] = Json::parse(value.toStdString());
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, LabOrderUIConfig::fromJson(in));
            return;
        }
        const Json out = LabOrderUIConfig::fromJson(in).toJson();
        // The writer keeps the key even when it was erased from the input, as null; at() throws if
        // it is left out.
        QVERIFY(out.at(at).is_null() || out.at(at).is_number_integer());
        // The cast to qint64 drops the fraction, so 2.9 must come out as 2, not 3.
        if (value.contains('.'))
            QCOMPARE(out.at(at).get<qint64>(), qint64(Json::parse(value.toStdString()).get<double>()));
    }
};

QTEST_GUILESS_MAIN(TestLabOrderUIConfig)
#include "test_laborderuiconfig.moc"
