// Tracking frames read into position fixes, with their strict decimals.

#include "domain/locationhelper.h"
#include "recordcases.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace halvo;

// Passes tracking frames and place answers to the location helper and compares the outcome as
// compact JSON text. In both tables an expected value that begins with an exclamation mark means
// the read must fail with a message containing the rest. A frame must hold its numbers under
// coords as decimals, and a place answer becomes an ordered list of seven named fields whose
// values may be unset. The last test goes the other way, turning typed details into the answer's
// JSON and parsing that again.
class TestLocationHelper : public QObject {
    Q_OBJECT

private slots:
    void frames_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QByteArray>("expected"); // the fix's JSON, or "!" and a part of the failure

        const auto row = [](const char *name, const char *frame, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(frame) << QByteArray(expected);
        };
        // The values under coords are lifted to the same level as the timestamp, with altitude
        // first. An exponent makes a number a decimal, so 9.1e2 is accepted and written as 910.0.
        row("full",
            R"({"coords":{"latitude":12.97,"longitude":77.64,"accuracy":5.0,"altitude":9.1e2,
                "altitudeAccuracy":3.5,"heading":180.0,"speed":1.2},"timestamp":1740821700000.0})",
            R"({"altitude":910.0,"latitude":12.97,"longitude":77.64,"accuracy":5.0,"altitudeAccuracy":3.5,
                "heading":180.0,"speed":1.2,"timestamp":1740821700000.0})");
        // The null speed and the parts that are absent both come out as null, and latitude is
        // written first although longitude led in the frame.
        row("coordinates only", R"({"coords":{"longitude":77.5,"latitude":12.5,"speed":null}})",
            R"({"altitude":null,"latitude":12.5,"longitude":77.5,"accuracy":null,"altitudeAccuracy":null,
                "heading":null,"speed":null,"timestamp":null})");
        // A number without a fraction or exponent is parsed as an integer, and the reader does not
        // widen it: 12 is refused where 12.0 would be a decimal.
        row("whole latitude", R"({"coords":{"latitude":12,"longitude":77.5}})",
            "!\"latitude\": expected a decimal");
        row("whole timestamp", R"({"coords":{"latitude":12.5,"longitude":77.5},"timestamp":1740821700000})",
            "!\"timestamp\": expected a decimal");
        // The rule holds for optional parts too: a speed of 0 is an error and is not taken as
        // unset.
        row("whole speed", R"({"coords":{"latitude":12.5,"longitude":77.5,"speed":0}})", "!\"speed\"");
        row("text latitude", R"({"coords":{"latitude":"12.5","longitude":77.5}})", "!\"latitude\"");
        row("missing longitude", R"({"coords":{"latitude":12.5}})", "!\"longitude\": a value is required");
        // Coordinates at the top level are not picked up; they have to sit inside coords.
        row("missing coords", R"({"latitude":12.5,"longitude":77.5})", "!coords");
        row("coords array", R"({"coords":[12.5,77.5]})", "!coords");
        // This is valid JSON of the wrong shape, so its message differs from that of the two rows
        // below, which cannot be parsed at all.
        row("not an object", "[1.5]", "!tracking message");
        row("not JSON", "lat=12.5", "!not JSON");
        row("empty", "", "!not JSON");
    }
    void frames()
    {
        QFETCH(QString, frame);
        QFETCH(QByteArray, expected);
        QString got;
        // Success and failure both end up as one string for the check below. Other exception types
        // are not caught, so the helper has to report unparsable text as a JsonReadError too.
        try {
            got = QString::fromStdString(LocationHelper::parseLocationTrackingMessage(frame).toJson().dump());
        } catch (const JsonReadError &e) {
            got = QStringLiteral("error: ") + e.message();
        }
        // The prefix is required along with the fragment because words such as latitude also occur
        // in a successful result, which must not pass as a failure.
        if (expected.startsWith('!'))
            QVERIFY2(
                got.startsWith(QLatin1String("error: ")) && got.contains(QString::fromUtf8(expected.mid(1))),
                qPrintable(got));
        else
            QCOMPARE(got, recordcases::compact(expected));
    }

    // The address fields of a details answer, as compact JSON of the ordered pairs.
    void placeDetails_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("expected"); // the fields, or "!" and a part of the failure
        const auto row = [](const char *name, const char *answer, const char *expected) {
            QTest::newRow(name) << QByteArray(answer) << QByteArray(expected);
        };
        // The area takes Bengaluru from the earlier component, not Bangalore North from the later
        // one. It uses the long name, whereas the country code uses the short one, IN.
        row("first match wins",
            R"({"result":{"formatted_address":"Indiranagar, Bengaluru","address_components":[
                {"long_name":"Bengaluru","short_name":"BLR","types":["locality","political"]},
                {"long_name":"Bangalore North","short_name":"BN","types":["administrative_area_level_3"]},
                {"long_name":"India","short_name":"IN","types":["country"]}]}})",
            R"([["areaLocality","Bengaluru"],["subLocality",null],["formattedAddress","Indiranagar, Bengaluru"],
                ["pinCode",null],["streetName",null],["streetNumber",null],["countryCode","IN"]])");
        // One component can fill two fields: HAL 2nd Stage is both the area and the sub-locality.
        // Without a country component the code stays null, and the street name is the long form,
        // 100 Feet Road.
        row("every field",
            R"({"result":{"formatted_address":"214, 100 Feet Rd","address_components":[
                {"long_name":"214","short_name":"214","types":["street_number"]},
                {"long_name":"100 Feet Road","short_name":"100 Ft Rd","types":["route"]},
                {"long_name":"HAL 2nd Stage","short_name":"HAL","types":["sublocality_level_1","sublocality"]},
                {"long_name":"560038","short_name":"560038","types":["postal_code"]}]}})",
            R"([["areaLocality","HAL 2nd Stage"],["subLocality","HAL 2nd Stage"],["formattedAddress","214, 100 Feet Rd"],
                ["pinCode","560038"],["streetName","100 Feet Road"],["streetNumber","214"],["countryCode",null]])");
        // An empty component list is valid and leaves six fields null, but an answer without the
        // list is refused two rows below.
        row("empty components", R"({"result":{"formatted_address":"Somewhere","address_components":[]}})",
            R"([["areaLocality",null],["subLocality",null],["formattedAddress","Somewhere"],
                ["pinCode",null],["streetName",null],["streetNumber",null],["countryCode",null]])");
        row("no result", R"({"status":"OK"})", "!result");
        row("no components list", R"({"result":{"formatted_address":"x"}})", "!address_components");
        row("component without types",
            R"({"result":{"address_components":[{"long_name":"x","short_name":"x"}]}})", "!types");
        // Text is not made from a number: an address of 5 fails the read and is not turned into a
        // string.
        row("address not text", R"({"result":{"formatted_address":5,"address_components":[]}})",
            "!formatted_address");
    }
    void placeDetails()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, expected);
        QString got;
        try {
            // Starting as an array makes each push_back add a pair such as ["countryCode","IN"];
            // on an object the same call would insert a key. The pairs keep the parser's order,
            // and an unset value becomes null.
            Json fields = Json::array();
            for (const auto &[key, value] :
                LocationHelper::parseGooglePlaceDetails(Json::parse(answer.toStdString())))
                fields.push_back({key.toStdString(), value ? Json(value->toStdString()) : Json(nullptr)});
            got = QString::fromStdString(fields.dump());
        } catch (const JsonReadError &e) {
            got = QStringLiteral("error: ") + e.message();
        }
        if (expected.startsWith('!'))
            QVERIFY2(
                got.startsWith(QLatin1String("error: ")) && got.contains(QString::fromUtf8(expected.mid(1))),
                qPrintable(got));
        else
            QCOMPARE(got, recordcases::compact(expected));
    }

    // The typed details become the answer's own shape, components in order, and read back.
    void convertedDetailsReadBack()
    {
        // Both components have a long name that differs from the short one, so swapping the two in
        // the conversion or in the parser would show.
        PlaceDetails details;
        details.formattedAddress = QStringLiteral("CMH Road");
        details.addressComponents
            = {{QStringLiteral("CMH Road"), QStringLiteral("CMH Rd"), {QStringLiteral("route")}},
                {QStringLiteral("India"), QStringLiteral("IN"),
                    {QStringLiteral("country"), QStringLiteral("political")}}};
        const Json json = LocationHelper::convertPlacesDetailsResponseToJson(details);
        QCOMPARE(QString::fromStdString(json.dump()),
            recordcases::compact(R"({"result":{"formatted_address":"CMH Road","address_components":[
                {"long_name":"CMH Road","short_name":"CMH Rd","types":["route"]},
                {"long_name":"India","short_name":"IN","types":["country","political"]}]}})"));
        const PlaceFields fields = LocationHelper::parseGooglePlaceDetails(json);
        // Positions follow the field order seen in the table's expected lists, counted from zero:
        // 4 is streetName and 6 is countryCode. Reordering the fields breaks these two checks.
        QCOMPARE(fields.at(4).second, QStringLiteral("CMH Road"));
        QCOMPARE(fields.at(6).second, QStringLiteral("IN"));
        details.formattedAddress.reset();
        QVERIFY(LocationHelper::convertPlacesDetailsResponseToJson(details)["result"]["formatted_address"]
                    .is_null());
    }
};

QTEST_GUILESS_MAIN(TestLocationHelper)
#include "test_locationhelper.moc"
