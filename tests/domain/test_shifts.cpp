// Shifts with their slots, weekly days off and scheduled holidays.

#include "domain/shifts.h"
#include "recordcases.h"

#include <QTest>

using namespace halvo;
using recordcases::roundTrip;

namespace {

// Checks how holidays and appointment shifts are read from JSON, written back, compared and
// copied. A table pairs each body with the output expected for it, or with an error text behind an
// exclamation mark, and hands the rows to the shared checker under the record's type name.
// slotJson gives complete slots that differ in their id alone, so the table and the slot
// replacement test build their shifts from the same text.
std::string slotJson(const char *id)
{
    // The id is pasted in unescaped, so it must hold no quote or backslash.
    return std::string(R"({"id":")") + id
        + R"(","vertical":"LAB_TEST","slotId":"M","orderThreshold":null,"shift":"MORNING","startAt":"07:00",)"
          R"("endAt":"08:00","collectionFee":null,"available":true})";
}

} // namespace

class TestShifts : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data()
    {
        recordcases::addColumns();
        using recordcases::row;
        row("holiday empty", "Holiday", R"({"weekly":[],"schedule":[]})", R"({"weekly":[],"schedule":[]})");
        // Input keys are out of order and the id is 3.0; the row expects the whole number 3, with
        // the weekdays in the order given.
        row("holiday", "Holiday",
            R"({"schedule":[{"end":"2025-01-02","start":"2025-01-01","entityId":"lab1","vertical":"LAB_TEST","id":3.0}],
                "weekly":["SUNDAY","MONDAY"]})",
            R"({"weekly":["SUNDAY","MONDAY"],"schedule":[{"id":3,"vertical":"LAB_TEST","entityId":"lab1",
                "start":"2025-01-01","end":"2025-01-02"}]})");
        // Unlike the empty list above, an absent schedule and a null one are both refused.
        row("holiday without schedule", "Holiday", R"({"weekly":[]})", "!\"schedule\": a value is required");
        row("holiday null schedule", "Holiday", R"({"weekly":[],"schedule":null})", "!\"schedule\"");
        row("holiday weekly number", "Holiday", R"({"weekly":[1],"schedule":[]})",
            "!\"weekly\"[0]: expected a string");
        row("interval without end", "Holiday",
            R"({"weekly":[],"schedule":[{"id":1,"vertical":"LAB_TEST","entityId":"l","start":"2025-01-01"}]})",
            "!\"end\": a value is required");
        row("shift without slots", "AppointmentShift", R"({"shift":"MORNING"})",
            "!\"slots\": a value is required");
        row("shift no slots", "AppointmentShift", R"({"shift":"MORNING","slots":[]})",
            R"({"shift":"MORNING","slots":[]})");
        // One text is both input and expected output, so the slot's explicit nulls must survive
        // writing.
        const QByteArray shiftJson
            = QByteArray::fromStdString(R"({"shift":"MORNING","slots":[)" + slotJson("a") + "]}");
        row("shift", "AppointmentShift", shiftJson, shiftJson);
        // The slot has an id alone, so the error names the next field, vertical.
        row("shift bad slot", "AppointmentShift", R"({"shift":"MORNING","slots":[{"id":"a"}]})",
            "!\"vertical\"");
        row("shift slot string", "AppointmentShift", R"({"shift":"MORNING","slots":["a"]})",
            "!\"slots\"[0]: expected a JSON object");
    }
    void roundTrips()
    {
        recordcases::checkRow(
            {{"Holiday", roundTrip<Holiday>()}, {"AppointmentShift", roundTrip<AppointmentShift>()}});
    }

    void weeklyOrderMatters()
    {
        const Holiday a({.weekly = {"MONDAY", "SUNDAY"}});
        // Equality compares the weekdays by position, not as a set.
        QVERIFY(!(a == Holiday({.weekly = {"SUNDAY", "MONDAY"}})));
        QCOMPARE(a, Holiday({.weekly = {"MONDAY", "SUNDAY"}}));
    }

    void replaceOneSlot()
    {
        const auto shift = AppointmentShift::fromJson(Json::parse(
            std::string(R"({"shift":"MORNING","slots":[)") + slotJson("a") + "," + slotJson("b") + "]}"));
        // The slots are copied to a vector, changed there and wrapped in a new List, which leaves
        // the original shift's second slot available.
        std::vector<AppointmentSlot> items = shift->slotList.toStdVector();
        items[1] = items[1].copyWith([](auto &f) {
            f.available = false;
        });
        const AppointmentShift edited = shift.copyWith([&](auto &f) {
            f.slotList = List<AppointmentSlot>(items);
        });
        QCOMPARE(edited->shift, QStringLiteral("MORNING"));
        QCOMPARE(edited->slotList[0], shift->slotList[0]);
        QCOMPARE(edited->slotList[1]->available, false);
        QCOMPARE(edited->slotList[1]->id, QStringLiteral("b"));
        QVERIFY(shift->slotList[1]->available);
        QCOMPARE(shift.copyWith([](auto &) {}), shift);
    }
};

QTEST_GUILESS_MAIN(TestShifts)
#include "test_shifts.moc"
