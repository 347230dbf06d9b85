// Service-level status of an order: status, summary and timers.

#include "domain/sla.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

} // namespace

// Checks how an order's service-level status is read, written and compared. The table covers small
// bodies, where an absent field comes out as null and a value of the wrong type makes the whole
// read fail. The fixture test then follows a full status through its nested summary, stage and
// timer records, and reads its own JSON back to an equal record.
class TestSla : public QObject {
    Q_OBJECT

private slots:
    // `written` is the writer's output after reading `body`, or empty when the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumnsForOne();
        QTest::newRow("empty") << QByteArray(
            "{}") << QByteArray(R"({"orderId": null, "slaBreached": null, "slaBreachReason": null,
                    "lastSlaCheckAt": null, "summary": null, "activeSlas": null, "slaHistory": null})");
        // The empty list must stay a list while the absent slaHistory becomes null, and the time
        // gains its milliseconds: 18:30:00Z is written as 18:30:00.000Z.
        QTest::newRow("breached null")
            << QByteArray(
                   R"({"slaBreached": null, "activeSlas": [], "lastSlaCheckAt": "2025-03-01T18:30:00Z"})")
            << QByteArray(R"({"orderId": null, "slaBreached": null, "slaBreachReason": null,
                    "lastSlaCheckAt": "2025-03-01T18:30:00.000Z", "summary": null, "activeSlas": [],
                    "slaHistory": null})");
        QTest::newRow("breached as text") << QByteArray(R"({"slaBreached": "true"})") << QByteArray();
        QTest::newRow("check time not a date") << QByteArray(R"({"lastSlaCheckAt": "soon"})") << QByteArray();
        QTest::newRow("timer not an object") << QByteArray(R"({"activeSlas": ["s1"]})") << QByteArray();
        // The list itself may be missing, but a null element inside it fails the read.
        QTest::newRow("null timer") << QByteArray(R"({"slaHistory": [null]})") << QByteArray();
        QTest::newRow("summary not an object") << QByteArray(R"({"summary": 3})") << QByteArray();
    }
    void readAndWrite() { recordcases::checkRow(recordcases::fromJson<SLAStatus>()); }

    void fullStatus()
    {
        const SLAStatus status = SLAStatus::reader()(recordcases::fixture("sla/status.json"));
        QCOMPARE(status->slaBreached, std::optional<bool>(true));
        QVERIFY(status->lastSlaCheckAt->isUtc());
        QCOMPARE(status->lastSlaCheckAt->toIso8601(), QString("2025-03-01T13:00:00.000Z"));
        QCOMPARE((*status->summary)->complianceRate, std::optional<double>(90.0));
        // The summary and its current stage are both optional, hence a dereference at each level.
        QCOMPARE((*(*status->summary)->currentStageSla)->progressPercentage, std::optional<qint64>(84));
        QCOMPARE(status->activeSlas->size(), 1);
        const SLAInstance &timer = status->activeSlas->at(0);
        // Remaining minutes can be negative, so the type must stay signed and the reader must not
        // clamp at zero.
        QCOMPARE(timer->remainingTimeMinutes, std::optional<qint64>(-12));
        QCOMPARE(timer->breachSeverity, std::optional<QString>("HIGH"));
        QVERIFY(!timer->actualCompletionTime.has_value());
        QVERIFY(status->slaHistory->isEmpty());
        QVERIFY(status != SLAStatus(SLAStatusFields{}));
        QCOMPARE(SLAStatus::fromJson(status.toJson()), status);
        // An empty list and an absent one are different values, so equality must tell them apart.
        QVERIFY(SLAStatus::fromJson(Json::parse(R"({"activeSlas": []})"))
            != SLAStatus::fromJson(Json::parse("{}")));
    }
};

QTEST_GUILESS_MAIN(TestSla)
#include "test_sla.moc"
