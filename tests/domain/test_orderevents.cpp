// Workflow events, utility actions and timeline steps.

#include "domain/orderevents.h"
#include "recordcases.h"

#include <QTest>

using namespace halvo;
using recordcases::roundTrip;

namespace {

// Checks how workflow events, utility actions and timeline steps are read from JSON and written
// back, including the errors for malformed input. `roundTrips` selects a record by type name and
// compares its output with the expected text. The event samples below pair an input with its
// written form, and `action` builds inputs that vary just in their payload. The last two tests
// read records to check payload equality, shared access and the printed form.
const char *eventIn
    = R"({"event":"CANCEL","targetScope":"PROVIDER","label":"Cancel","icon":"x","color":"error",
    "actionType":"DIRECT","requiresRemarks":true,"displayOrder":2.7,"requiresConfirmation":false})";
// Written form of the sample above: optional texts that were absent appear as null, keys follow a
// fixed order, and the display order 2.7 is cut to 2, not rounded to 3.
const char *eventOut
    = R"({"event":"CANCEL","targetScope":"PROVIDER","label":"Cancel","description":null,"icon":"x",
    "color":"error","actionType":"DIRECT","requiresRemarks":true,"remarksPrompt":null,"displayOrder":2,
    "requiresConfirmation":false,"confirmationTitle":null,"confirmationMessage":null})";

// The payload is given as JSON text so that a case can also supply a wrong kind, such as an array.
// The other fields stay valid, which leaves the payload as the sole possible cause of an error.
Json action(const char *payload)
{
    Json a = Json::parse(R"({"action":"CALL_CUSTOMER","targetScope":"PROVIDER","label":"Call","icon":"phone",
        "color":"primary","actionType":"DIRECT","category":"COMMUNICATION","enabled":true,"displayOrder":1})");
    a["payload"] = Json::parse(payload);
    return a;
}

} // namespace

class TestOrderEvents : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data()
    {
        recordcases::addColumns();
        using recordcases::row;
        // An expected text that starts with "!" stands for a failed read, and what follows it is
        // the error message to look for.
        row("event", "LabOrderEvent", eventIn, eventOut);
        // The confirmation flag has no default: leaving it out is an error, not a silent false.
        row("event without confirmation flag", "LabOrderEvent",
            R"({"event":"CANCEL","targetScope":"PROVIDER","label":"Cancel","icon":"x","color":"error",
                "actionType":"DIRECT","requiresRemarks":true,"displayOrder":2})",
            "!\"requiresConfirmation\": a value is required");
        // Numbers with a fraction are accepted for the display order, but the text "1" is not
        // converted.
        row("event order text", "LabOrderEvent",
            R"({"event":"CANCEL","targetScope":"P","label":"C","icon":"x","color":"e","actionType":"D",
                "requiresRemarks":true,"requiresConfirmation":true,"displayOrder":"1"})",
            "!\"displayOrder\": expected a number");
        // The payload holds an object in an object, an array of mixed kinds and an inner null, so
        // that a reader which flattened it or dropped nulls would be noticed.
        const QByteArray nested = QByteArray::fromStdString(
            action(R"({"phone":"+91 98","agent":{"id":"u1","tags":["a",{"b":null}]}})").dump());
        row("action nested payload", "LabOrderAction", nested,
            R"({"action":"CALL_CUSTOMER","targetScope":"PROVIDER","label":"Call","description":null,"icon":"phone",
                "color":"primary","actionType":"DIRECT","category":"COMMUNICATION",
                "payload":{"phone":"+91 98","agent":{"id":"u1","tags":["a",{"b":null}]}},
                "enabled":true,"disabledReason":null,"displayOrder":1})");
        // An empty array is still the wrong kind; it does not pass for an empty payload.
        row("action payload array", "LabOrderAction", QByteArray::fromStdString(action("[]").dump()),
            "!\"payload\": expected a JSON object");
        row("action without enabled", "LabOrderAction",
            R"({"action":"A","targetScope":"P","label":"L","icon":"i","color":"c","actionType":"T","category":"C",
                "displayOrder":1})",
            "!\"enabled\": a value is required");
        // The timestamp gains milliseconds on writing, from "07:32:10Z" to "07:32:10.000Z", while
        // the date inside `metadata` is plain text and stays as it was.
        row("timeline", "OrderTimelineEntry",
            R"({"orderSequence":3,"status":"ACTIVE","title":"Sample collected","timestamp":"2025-03-02T07:32:10Z",
                "metadata":{"date":"2025-03-02"}})",
            R"({"title":"Sample collected","subtitle":null,"status":"ACTIVE","timestamp":"2025-03-02T07:32:10.000Z",
                "icon":null,"iconFamily":null,"color":null,"orderSequence":3,"metadata":{"date":"2025-03-02"}})");
        // Title and status are enough for a step; the absent fields are written as null.
        row("timeline without timestamp", "OrderTimelineEntry", R"({"title":"T","status":"PENDING"})",
            R"({"title":"T","subtitle":null,"status":"PENDING","timestamp":null,"icon":null,"iconFamily":null,
                "color":null,"orderSequence":null,"metadata":null})");
        // The slashed date is refused, and the error repeats the text that could not be read.
        row("timeline bad timestamp", "OrderTimelineEntry",
            R"({"title":"T","status":"PENDING","timestamp":"02/03/2025"})", "!02/03/2025");
        row("timeline metadata text", "OrderTimelineEntry", R"({"title":"T","status":"S","metadata":"x"})",
            "!\"metadata\": expected a JSON object");
    }
    void roundTrips()
    {
        recordcases::checkRow(
            {{"LabOrderEvent", roundTrip<LabOrderEvent>()}, {"LabOrderAction", roundTrip<LabOrderAction>()},
                {"OrderTimelineEntry", roundTrip<OrderTimelineEntry>()}});
    }

    void payloadEquality()
    {
        // `a` and `b` hold the same payload with the keys in another order at both levels. `c`
        // differs from `a` in one number deep inside, 3 in place of 2.
        const auto a = LabOrderAction::fromJson(action(R"({"lat":1.5,"lng":2.5,"x":{"p":1,"q":[1,2]}})"));
        const auto b = LabOrderAction::fromJson(action(R"({"x":{"q":[1,2],"p":1},"lng":2.5,"lat":1.5})"));
        const auto c = LabOrderAction::fromJson(action(R"({"lat":1.5,"lng":2.5,"x":{"p":1,"q":[1,3]}})"));
        QCOMPARE(a, b);
        // Key order must not affect the hash either, or equal actions would be lost in hashed
        // containers.
        QCOMPARE(a.hashCode(), b.hashCode());
        QVERIFY(!(a == c));
        // The getter hands out the stored object, shared.
        QCOMPARE(&a->payload->json(), &a->payload->json());
        QCOMPARE(a->payload->value("lat").get<double>(), 1.5);
    }

    void timelineTextForm()
    {
        const auto e = OrderTimelineEntry::fromJson(Json::parse(
            R"({"title":"T","status":"S","orderSequence":3,"timestamp":"2025-03-02T07:32:10Z"})"));
        // The JSON key is `orderSequence`, but the field, and with it the printed form, is called
        // `order`.
        QCOMPARE(e->order, std::optional<qint64>(3));
        QVERIFY2(e.toString().contains(QLatin1String("order: 3, metadata: null")), qPrintable(e.toString()));
        // The printed form puts a blank between date and time, where the JSON form has a "T".
        QVERIFY(e.toString().contains(QLatin1String("timestamp: 2025-03-02 07:32:10.000Z")));
        // The "Z" has to survive as UTC; read as local time, the step would shift by the zone's
        // offset.
        QVERIFY(e->timestamp->isUtc());
    }
};

QTEST_GUILESS_MAIN(TestOrderEvents)
#include "test_orderevents.moc"
