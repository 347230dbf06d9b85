// The device-position helpers: the upload body (key order, fixed values, the provider rule, the
// timestamp, a round trip through the frame reader) and the two calls of the geolocation channel.

#include "domain/locationhelper.h"
#include "tracking/locationutils.h"

#include "awaittask.h"
#include "fakegeolocation.h"

#include <QDateTime>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Gives the tests a full position in which only accuracy varies. Longitude 77.0 and speed 0.0 are
// whole on purpose: the body test checks that such values are still written with a fraction.
DevicePosition position(double accuracy)
{
    DevicePosition p;
    p.latitude = 12.9719;
    p.longitude = 77.0;
    p.accuracy = accuracy;
    p.altitude = 920.5;
    p.heading = 90.0;
    p.speed = 0.0;
    return p;
}

} // namespace

// The body tests call formatLocationData directly. The permission and position tests await
// coroutine-style calls against a FakeGeolocation, whose fields script what the geolocation
// channel answers.
class TestLocationUtils : public QObject {
    Q_OBJECT

private slots:
    // The rows sit on both sides of the provider limit: 9.99 is still GPS, while exactly 10.0 is
    // already Network. NaN stands for an unknown accuracy; it compares false with every number, so
    // it must end up on the Network side as well.
    void uploadBody_data()
    {
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<QString>("provider");
        QTest::newRow("9.99 GPS") << 9.99 << "GPS";
        QTest::newRow("10.0 Network") << 10.0 << "Network";
        QTest::newRow("25 Network") << 25.0 << "Network";
        QTest::newRow("unknown Network") << std::numeric_limits<double>::quiet_NaN() << "Network";
    }

    void uploadBody()
    {
        QFETCH(double, accuracy);
        QFETCH(QString, provider);
        // The body takes its timestamp from the clock inside formatLocationData, so two readings
        // around the call give the range it has to fall in.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const Json body = formatLocationData(position(accuracy), QStringLiteral("usr_ph_21"));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        // Comparing the keys as a list checks their order as well as their presence. The expected
        // top-level order is not alphabetical, so it holds only while Json keeps insertion order;
        // a sorting object would put coords first.
        QStringList keys;
        for (const auto &[key, value] : body.items())
            keys << QString::fromStdString(key);
        QCOMPARE(keys, QStringList({"userId", "coords", "timestamp", "mocked", "provider"}));
        QStringList coordKeys;
        for (const auto &[key, value] : body["coords"].items())
            coordKeys << QString::fromStdString(key);
        QCOMPARE(coordKeys,
            QStringList(
                {"accuracy", "altitude", "altitudeAccuracy", "heading", "latitude", "longitude", "speed"}));
        QCOMPARE(QString::fromStdString(body["userId"].get<std::string>()), QStringLiteral("usr_ph_21"));
        QCOMPARE(QString::fromStdString(body["provider"].get<std::string>()), provider);
        QVERIFY(body["mocked"] == false);
        // The dumped text is compared because a numeric comparison would take integer 0 and
        // decimal 0.0 as equal. An integer would dump as "0" and fail here.
        QCOMPARE(body["coords"]["altitudeAccuracy"].dump(), std::string("0.0"));
        QCOMPARE(body["coords"]["longitude"].dump(), std::string("77.0")); // a decimal, with its fraction
        QCOMPARE(body["coords"]["speed"].dump(), std::string("0.0"));
        QVERIFY(body["timestamp"].is_number_float());
        const double stamp = body["timestamp"].get<double>();
        // The timestamp is a floating-point value holding whole milliseconds: 1500.0 would pass,
        // 1500.25 would not.
        QCOMPARE(stamp, std::floor(stamp));
        QVERIFY(stamp >= double(before) && stamp <= double(after));
        // An unknown accuracy must already be null in the object itself. Looking only at dumped
        // text would not show this, since the JSON library also writes a NaN number as null.
        if (std::isnan(accuracy))
            QVERIFY(body["coords"]["accuracy"].is_null());
    }

    // A body relayed as a frame reads back as the same position with altitudeAccuracy 0.0.
    void bodyReadsBackAsAFrame()
    {
        DevicePosition p = position(4.5);
        p.longitude = 77.6412;
        const Json body = formatLocationData(p, QStringLiteral("u1"));
        // The body goes through its text form, so the parser sees what a receiver would, including
        // how the numbers were printed.
        const LiveLocation fix
            = LocationHelper::parseLocationTrackingMessage(QString::fromStdString(body.dump()));
        QCOMPARE(fix->latitude, 12.9719);
        QCOMPARE(fix->longitude, 77.6412);
        QCOMPARE(fix->accuracy, std::optional<double>(4.5));
        QCOMPARE(fix->altitude, std::optional<double>(920.5));
        QCOMPARE(fix->heading, std::optional<double>(90.0));
        QCOMPARE(fix->speed, std::optional<double>(0.0));
        QCOMPARE(fix->altitudeAccuracy, std::optional<double>(0.0));
        // The expected stamp is read from the body, because its value depends on when
        // formatLocationData ran.
        QCOMPARE(fix->timestamp, std::optional<double>(body["timestamp"].get<double>()));
    }

    void permissions_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("expected"); // empty: passes
        QTest::addColumn<bool>("asked");
        // A row gives the service state, the permission found first, the answer to a request, the
        // expected error text and whether a request may be made at all.
        QTest::newRow("granted") << true << "whileInUse"
                                 << ""
                                 << "" << false;
        QTest::newRow("always") << true << "always"
                                << ""
                                << "" << false;
        // The permission here would be enough, so the row shows that disabled services fail the
        // check by themselves, without a request.
        QTest::newRow("services off") << false << "whileInUse"
                                      << ""
                                      << "Location services are disabled." << false;
        // Only a plain "denied" leads to a request, and the answer to it then decides:
        // "whileInUse" passes, while the next two rows fail with different messages.
        QTest::newRow("denied then granted") << true << "denied"
                                             << "whileInUse"
                                             << "" << true;
        QTest::newRow("denied twice") << true << "denied"
                                      << "denied"
                                      << "Location permission denied." << true;
        QTest::newRow("denied, then for good") << true << "denied"
                                               << "deniedForever"
                                               << "Location permission permanently denied." << true;
        // A permanent refusal found at the start fails at once; the same message as in the row
        // above comes without a request.
        QTest::newRow("for good from the start") << true << "deniedForever"
                                                 << ""
                                                 << "Location permission permanently denied." << false;
    }

    void permissions()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, permission);
        QFETCH(QString, request);
        QFETCH(QString, expected);
        QFETCH(bool, asked);
        test::FakeGeolocation geo;
        geo.serviceEnabled = enabled;
        geo.permission = permission;
        geo.requestAnswer = request;
        // Stays empty unless a LocationError is caught, so one comparison covers both the passing
        // and the failing rows.
        QString failure;
        try {
            test::await(checkLocationPermissions());
        } catch (const LocationError &error) {
            failure = error.message();
        }
        QCOMPARE(failure, expected);
        // The recorded calls are checked in both directions: a missing request fails the row, and
        // so does a needless one.
        QCOMPARE(geo.calls.contains(QStringLiteral("requestPermission")), asked);
    }

    void currentLocation()
    {
        test::FakeGeolocation geo;
        geo.answers = {test::FakeGeolocation::at(12.5, 77.5, 8.0)};
        const DevicePosition p = test::await(getCurrentLocation());
        QCOMPARE(p.latitude, 12.5);
        QCOMPARE(p.longitude, 77.5);
        QCOMPARE(p.accuracy, 8.0);
        // The scripted fix gives only latitude, longitude and accuracy; a speed that was not
        // reported comes out as NaN, not as 0, which would mean standing still.
        QVERIFY(std::isnan(p.speed));
        // The service's failure passes unchanged.
        geo.answers = {test::FakeGeolocation::failing(QStringLiteral("Location permission denied."))};
        QString failure;
        try {
            test::await(getCurrentLocation());
        } catch (const LocationError &error) {
            failure = error.message();
        }
        QCOMPARE(failure, QStringLiteral("Location permission denied."));
    }
};

QTEST_GUILESS_MAIN(TestLocationUtils)
#include "test_locationutils.moc"
