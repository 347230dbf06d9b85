// A lab's availability: the lenient status reading, the derived end time and the update request.

#include "domain/labavailability.h"
#include "recordcases.h"

#include <QDateTime>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Builds the answer a test reads: a small valid base with `changes` laid over it. A discarded
// value removes its key, while another value, null included, replaces or adds it. With no changes
// the base comes back as it is.
Json response(const Json &changes)
{
    Json j = Json::parse(R"({"labId": "L1", "labName": "Central", "currentStatus": "BUSY",
                             "acceptingOrders": false, "autoRevertScheduled": true})");
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it->is_discarded())
            j.erase(it.key());
        else
            j[it.key()] = *it;
    }
    return j;
}

// Marks a key for removal in `response`. It has to differ from JSON null, because a null value and
// an absent key are separate cases: `gone` erases "currentStatus", nullptr keeps the key with a
// null value.
const Json gone(Json::value_t::discarded);

using recordcases::Readable;
// A compile-time check that the answer satisfies Readable and the update request does not, so
// giving the request a reader stops the build here.
static_assert(Readable<LabAvailabilityResponse> && !Readable<LabAvailabilityUpdateRequest>);

} // namespace

class TestLabAvailability : public QObject {
    Q_OBJECT

private slots:
    // `changes` is applied to a minimal answer (a discarded value removes the key); `written` holds
    // the keys expected in the writer's output, or is null when the read fails with `error`.
    void readAndWrite_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<Json>("written");
        QTest::addColumn<QString>("error");
        // Fills one row. Passing nullptr as `written` makes a JSON null, which sends the test down
        // its failure branch; `error` is the text the message must then contain.
        const auto row = [](const char *name, Json changes, Json written, const char *error = "") {
            QTest::newRow(name) << changes << written << QString(error);
        };
        // The one row that lists the whole output. Optional keys missing from the input are
        // written as null, except overrideActive, which is written as false.
        row("minimal", Json::object(),
            Json::parse(R"({"labId": "L1", "labName": "Central", "labLogo": null, "labPhone": null,
                            "labEmail": null, "currentStatus": "BUSY", "currentStatusDescription": null,
                            "temporaryUnavailableUntil": null, "statusReason": null, "acceptingOrders": false,
                            "nextAvailableTime": null, "nextAvailableDateTime": null,
                            "statusLastUpdatedAt": null, "lastUpdatedBy": null, "statusMessage": null,
                            "autoRevertScheduled": true, "overrideActive": false, "baseStatus": null})"));
        // An explicit null for this flag gives false, the same result as leaving the key out in
        // the minimal row.
        row("override null", Json{{"overrideActive", nullptr}}, Json{{"overrideActive", false}});
        row("override true", Json{{"overrideActive", true}}, Json{{"overrideActive", true}});
        // A status string that names no known value reads as ACCEPTING_ORDERS instead of failing.
        // The next row shows that names are matched by case: "busy" is as unknown as "ON_FIRE".
        row("unknown status", Json{{"currentStatus", "ON_FIRE"}},
            Json{{"currentStatus", "ACCEPTING_ORDERS"}});
        row("lower-case status", Json{{"currentStatus", "busy"}},
            Json{{"currentStatus", "ACCEPTING_ORDERS"}});
        row("base status", Json{{"baseStatus", "CLOSED"}}, Json{{"baseStatus", "CLOSED"}});
        // The fallback applies to a base status that is present but unknown. An absent one stays
        // null, as the minimal row shows.
        row("unknown base status", Json{{"baseStatus", "X"}}, Json{{"baseStatus", "ACCEPTING_ORDERS"}});
        row("texts", Json{{"statusReason", "Stock"}, {"temporaryUnavailableUntil", "2025-03-01T18:30:00"}},
            Json{{"statusReason", "Stock"}, {"temporaryUnavailableUntil", "2025-03-01T18:30:00"}});
        // The leniency ends at strings. A missing or null currentStatus fails with the key named
        // in the message, and a number fails with a type error, for the optional baseStatus too.
        row("no status", Json{{"currentStatus", gone}}, nullptr, "\"currentStatus\"");
        row("null status", Json{{"currentStatus", nullptr}}, nullptr, "\"currentStatus\"");
        row("number status", Json{{"currentStatus", 3}}, nullptr, "expected a string");
        row("number base status", Json{{"baseStatus", 3}}, nullptr, "expected a string");
        row("no labName", Json{{"labName", gone}}, nullptr, "\"labName\"");
        row("no acceptingOrders", Json{{"acceptingOrders", gone}}, nullptr, "\"acceptingOrders\"");
        // Uses null where the two rows before it remove the key, so a required flag is shown to
        // reject null as well as absence.
        row("no autoRevertScheduled", Json{{"autoRevertScheduled", nullptr}}, nullptr,
            "\"autoRevertScheduled\"");
        row("text acceptingOrders", Json{{"acceptingOrders", "true"}}, nullptr, "expected a boolean");
    }
    void readAndWrite()
    {
        QFETCH(Json, changes);
        QFETCH(Json, written);
        QFETCH(QString, error);
        const Json in = response(changes);
        if (written.is_null()) {
            // Only JsonReadError is caught, so an exception of another type still fails the row.
            // The message must name the key or the type problem, which ties the failure to the
            // field the row changed.
            try {
                LabAvailabilityResponse::reader()(in);
                QFAIL("the read should fail");
            } catch (const JsonReadError &e) {
                QVERIFY2(e.message().contains(error), qPrintable(e.message()));
            }
            return;
        }
        const LabAvailabilityResponse record = LabAvailabilityResponse::fromJson(in);
        const Json out = record.toJson();
        // Compares just the keys the row lists, so a short row states its one or two points and
        // ignores the rest of the output.
        for (auto it = written.begin(); it != written.end(); ++it)
            QVERIFY2(out.at(it.key()) == *it, out.dump().c_str());
        // The short rows have at most two keys and skip this step, while the minimal row has 18
        // and is compared as text, where key order and extra keys count. A new row with three or
        // more keys would have to list the full object as well.
        if (written.size() > 2) // the full object: exact keys in declaration order
            QCOMPARE(out.dump(), written.dump());
        // Reads the output, not the input, back. A replaced status still passes: "ON_FIRE" became
        // ACCEPTING_ORDERS in the record and in `out`, so both sides agree.
        QCOMPARE(LabAvailabilityResponse::fromJson(out), record);
    }

    void textFormLabelsTheFieldName()
    {
        // The text form labels the flag isOverrideActive although its JSON key is overrideActive.
        // Enum values carry their type name, and empty fields print as null.
        const auto record = LabAvailabilityResponse::fromJson(response(Json{{"overrideActive", true}}));
        QVERIFY(record.toString().startsWith(
            "LabAvailabilityResponse(labId: L1, labName: Central, labLogo: null"));
        QVERIFY(record.toString().endsWith(
            "autoRevertScheduled: true, isOverrideActive: true, baseStatus: null)"));
        QVERIFY(record.toString().contains("currentStatus: EOperationalStatus.BUSY"));
    }

    void temporaryEnd_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<Json>("until");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<bool>("timer");
        // Together the rows show that the timer flag needs the temporary status and an end text,
        // whether or not that text can be read. "soon" gives a timer without a time, and a closed
        // lab with a valid end gives a time without a timer.
        QTest::newRow("temporary with end")
            << "TEMPORARILY_UNAVAILABLE" << Json("2025-03-01T18:30:00") << true << true;
        QTest::newRow("temporary, bad end") << "TEMPORARILY_UNAVAILABLE" << Json("soon") << false << true;
        QTest::newRow("temporary, no end") << "TEMPORARILY_UNAVAILABLE" << Json() << false << false;
        QTest::newRow("closed with end") << "CLOSED" << Json("2025-03-01T18:30:00") << true << false;
    }
    void temporaryEnd()
    {
        QFETCH(QString, status);
        QFETCH(Json, until);
        QFETCH(bool, parses);
        QFETCH(bool, timer);
        const auto record = LabAvailabilityResponse::fromJson(
            response(Json{{"currentStatus", status.toStdString()}, {"temporaryUnavailableUntil", until}}));
        QCOMPARE(record.hasTemporaryEndTimer(), timer);
        QCOMPARE(record.temporaryUntilDateTime().has_value(), parses);
        if (parses) {
            // The end text carries no zone and is expected to mean local time, so
            // "2025-03-01T18:30:00" must equal 18:30 on the machine running the test. The optional
            // is read only after the check above has found it filled.
            const QDateTime at = record.temporaryUntilDateTime()->toQDateTime();
            QCOMPARE(at, QDateTime(QDate(2025, 3, 1), QTime(18, 30), Qt::LocalTime));
        }
    }

    void updateRequestWritesEveryKeyInOrder_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");
        // The preset travels as an int so that a number outside the enum can stand for "not
        // given"; the test body turns negative values into an empty optional.
        QTest::addColumn<int>("preset"); // -1: none
        QTest::addColumn<bool>("withUntil");
        QTest::addColumn<QByteArray>("written");
        // The null QString means no reason and is written as null. The preset goes out by name,
        // and unavailableUntil stays null: no end time is worked out from the hour.
        QTest::newRow("busy for an hour")
            << "BUSY" << QString() << int(DurationPreset::HOUR_1) << false
            << QByteArray(R"({"labId":"L1","status":"BUSY","unavailableUntil":null,"reason":null,)"
                          R"("durationPreset":"HOUR_1","forceOverride":true})");
        // The reverse case, with an end time and no preset. 18:30 is written with seconds and
        // milliseconds and without a zone suffix.
        QTest::newRow("custom end") << "TEMPORARILY_UNAVAILABLE"
                                    << "Audit" << -1 << true
                                    << QByteArray(
                                           R"({"labId":"L1","status":"TEMPORARILY_UNAVAILABLE",)"
                                           R"("unavailableUntil":"2025-03-01T18:30:00.000","reason":"Audit",)"
                                           R"("durationPreset":null,"forceOverride":true})");
    }
    void updateRequestWritesEveryKeyInOrder()
    {
        QFETCH(QString, status);
        QFETCH(QString, reason);
        QFETCH(int, preset);
        QFETCH(bool, withUntil);
        QFETCH(QByteArray, written);
        // The status is dereferenced without a check, so a row must use an exact enum name. A null
        // reason, a negative preset and a false `withUntil` each become an empty optional.
        const auto request
            = LabAvailabilityUpdateRequest::create("L1", *enumFromName<EOperationalStatus>(status),
                reason.isNull() ? std::nullopt : std::optional<QString>(reason),
                preset < 0 ? std::nullopt : std::optional<DurationPreset>(DurationPreset(preset)),
                withUntil ? DateTime::fromParts(2025, 3, 1, 18, 30) : std::nullopt);
        // Compares the bytes of the compact dump, so key order and the presence of null keys are
        // both part of the expectation.
        QCOMPARE(QByteArray::fromStdString(request.toJson().dump()), written);
        // Nothing passed to `create` mentions forceOverride; it comes out true by itself.
        QVERIFY(request->forceOverride);
        // Builds a second request from the fields of the first to show that equality goes by
        // value.
        QCOMPARE(request,
            LabAvailabilityUpdateRequest::create("L1", request->status, request->reason,
                request->durationPreset, withUntil ? DateTime::fromParts(2025, 3, 1, 18, 30) : std::nullopt));
    }

    void updateRequestTextForm()
    {
        // With the two leading arguments alone, the optional parts stay empty and print as null.
        const auto request = LabAvailabilityUpdateRequest::create("L1", EOperationalStatus::CLOSED);
        QCOMPARE(request.toString(),
            QString("LabAvailabilityUpdateRequest(labId: L1, status: EOperationalStatus.CLOSED, "
                    "unavailableUntil: null, reason: null, durationPreset: null, forceOverride: true)"));
    }
};

QTEST_GUILESS_MAIN(TestLabAvailability)
#include "test_labavailability.moc"
