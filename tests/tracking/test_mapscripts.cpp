// The map views without a web engine: the scripts they run, when they run them, the picker's
// channel messages and the addresses the map services may be reached at.

#include "tracking/embeddedmappickerstate.h"
#include "tracking/embeddedmaptrackerstate.h"
#include "tracking/mapscripts.h"
#include "tracking/mapsettings.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace halvo;

namespace {

// Marks a heading or speed as absent; the script builders write it as null.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds a point from coordinates alone, or with heading and speed. Left at their defaults, both
// appear as null in the script, so fix(12.5, 77) leads to the call arguments 12.5, 77.0, null,
// null.
MapPoint fix(double lat, double lng, double heading = kNaN, double speed = kNaN)
{
    MapPoint p = MapPoint::at(lat, lng);
    p.heading = heading;
    p.speed = speed;
    return p;
}

// The shared start of each marker call. It leaves its brace open, so an expected text adds the
// call and then " }". The typeof test keeps the script from throwing in a page that has not
// defined the function yet.
const QString kGuard = QStringLiteral("if (typeof updateMarkerPosition === 'function') { ");

} // namespace

// The script, message and address tests compare one result per data row. The state tests instead
// count runScript signals, so they check when a script is run as well as what it says.
class TestMapScripts : public QObject {
    Q_OBJECT

private slots:
    // The expected texts are exact, down to line breaks and number format. An unset MapPoint gives
    // nulls for the destination, and whole numbers keep a fraction, so 77 becomes 77.0.
    void scripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        const mapscript::PageConfig config{"key-1", "map-2", "https://maps.example.com/js"};
        QTest::newRow("tracker, no destination, no heading")
            << mapscript::trackerFinished(config, fix(12.5, 77), MapPoint{})
            << "window.mapKey = \"key-1\";\nwindow.mapId = \"map-2\";\n"
               "window.mapScriptUrl = \"https://maps.example.com/js\";\n"
               "window.initialLatLng = {lat: 12.5, lng: 77.0};\n"
               "window.destinationLatLng = {lat: null, lng: null};\n"
                + kGuard + "updateMarkerPosition(12.5, 77.0, null, null); }";
        // 1e-7 has to be written out as 0.0000001, without an exponent, in both the global and the
        // call.
        QTest::newRow("tracker with destination")
            << mapscript::trackerFinished(config, fix(1e-7, -0.5, 90, 3.25), MapPoint::at(12.9719, 77.6412))
            << "window.mapKey = \"key-1\";\nwindow.mapId = \"map-2\";\n"
               "window.mapScriptUrl = \"https://maps.example.com/js\";\n"
               "window.initialLatLng = {lat: 0.0000001, lng: -0.5};\n"
               "window.destinationLatLng = {lat: 12.9719, lng: 77.6412};\n"
                + kGuard + "updateMarkerPosition(0.0000001, -0.5, 90.0, 3.25); }";
        // Infinity is treated like NaN and becomes null, while the finite heading beside it is
        // kept as 10.0. A later update carries the guarded call only, without the globals.
        QTest::newRow("tracker update, non-finite speed")
            << mapscript::trackerUpdate(fix(12.97, 77.59, 10, std::numeric_limits<double>::infinity()))
            << kGuard + "updateMarkerPosition(12.97, 77.59, 10.0, null); }";
        // The picker has no destination global, and its call takes only latitude and longitude.
        QTest::newRow("picker") << mapscript::pickerFinished(config, 12, 77.5)
                                << "window.mapKey = \"key-1\";\nwindow.mapId = \"map-2\";\n"
                                   "window.mapScriptUrl = \"https://maps.example.com/js\";\n"
                                   "window.initialLatLng = {lat: 12.0, lng: 77.5};\n"
                + kGuard + "updateMarkerPosition(12.0, 77.5); }";
        QTest::newRow("picker update") << mapscript::pickerUpdate(-33.865, 151.2094)
                                       << kGuard + "updateMarkerPosition(-33.865, 151.2094); }";
        // A key or id that tries to end the string and run its own code stays one string.
        const mapscript::PageConfig hostile{"k';alert(1);//\"</script>\u2028", "id\\\n", ""};
        // Only the first three lines are compared, the ones that carry the texts. The cut at line
        // breaks works because the newline inside the id is escaped: a backslash followed by a
        // newline becomes two backslashes and then the characters \n. The double quote and U+2028
        // are escaped too, while the single quote stays as it is.
        QTest::newRow("hostile texts escaped")
            << mapscript::trackerFinished(hostile, fix(1, 2), MapPoint{}).section(u'\n', 0, 2)
            << "window.mapKey = \"k';alert(1);//\\\"</script>\\u2028\";\nwindow.mapId = \"id\\\\\\n\";\n"
               "window.mapScriptUrl = \"\";";
    }

    void scripts()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QCOMPARE(script, expected);
    }

    void trackerRunsTheFirstScriptOnceThenOnlyTheCall()
    {
        EmbeddedMapTrackerState state;
        QSignalSpy scripts(&state, &EmbeddedMapTrackerState::runScript);
        state.setApiKey("k");
        state.setMapId("m");
        state.setCurrentLocation(fix(1, 2)); // before the page has finished: nothing
        QCOMPARE(scripts.size(), 0);
        // Finishing the page releases the position set earlier, in one script that starts with the
        // globals and ends with the marker call. Key and map id must be set before this, since
        // they are written into that script.
        state.pageFinished();
        QCOMPARE(scripts.size(), 1);
        QVERIFY(scripts.at(0).at(0).toString().startsWith("window.mapKey = \"k\";"));
        // Every rebuild with a position runs the call, the same position too.
        state.setCurrentLocation(fix(1, 2));
        state.setCurrentLocation(fix(3, 4, 45));
        // One first script plus two updates. The repeated fix(1, 2) counts, because the tracker
        // does not compare a position with the previous one.
        QCOMPARE(scripts.size(), 3);
        QCOMPARE(scripts.at(1).at(0).toString(), mapscript::trackerUpdate(fix(1, 2)));
        QCOMPARE(scripts.at(2).at(0).toString(), kGuard + "updateMarkerPosition(3.0, 4.0, 45.0, null); }");
        // An unset point runs nothing and leaves the count at 3, so losing the position does not
        // send null coordinates to the page.
        state.setCurrentLocation(MapPoint{});
        QCOMPARE(scripts.size(), 3);
    }

    // The opposite order to the test above: the page is ready first. The first position must then
    // bring the full script with the globals, because a bare marker call would leave the page
    // without its key and map id.
    void trackerFinishedWithoutPositionWaitsForTheFirst()
    {
        EmbeddedMapTrackerState state;
        QSignalSpy scripts(&state, &EmbeddedMapTrackerState::runScript);
        state.pageFinished();
        QCOMPARE(scripts.size(), 0);
        state.setCurrentLocation(fix(5, 6));
        QCOMPARE(scripts.size(), 1);
        QVERIFY(scripts.at(0).at(0).toString().startsWith("window.mapKey"));
    }

    // Unlike the tracker, the picker remembers the point it last showed and skips an equal one,
    // but only once the page has finished.
    void pickerRunsTheCallOnlyForAChangedPoint()
    {
        EmbeddedMapPickerState state;
        QSignalSpy scripts(&state, &EmbeddedMapPickerState::runScript);
        state.setPoint(12.97, 77.59); // not finished: every point runs the call
        state.setPoint(12.97, 77.59);
        QCOMPARE(scripts.size(), 2);
        // Calls made before the page has finished are not remembered as shown. That is why the
        // second, identical point above ran the call again.
        QVERIFY(!state.lastLatitude());
        state.pageFinished();
        // The finishing script is the third. It uses the point set before and records it as the
        // last shown, so the same point set again at the next step adds nothing.
        QCOMPARE(scripts.size(), 3);
        QCOMPARE(state.lastLatitude(), 12.97);
        QVERIFY(scripts.at(2).at(0).toString().contains("window.initialLatLng = {lat: 12.97, lng: 77.59};"));
        state.setPoint(12.97, 77.59);
        QCOMPARE(scripts.size(), 3);
        // Only the longitude changes, which is enough to count as a new point: the fourth script
        // is the plain call, and the remembered longitude moves to 77.6.
        state.setPoint(12.97, 77.6);
        QCOMPARE(scripts.size(), 4);
        QCOMPARE(scripts.at(3).at(0).toString(), mapscript::pickerUpdate(12.97, 77.6));
        QCOMPARE(state.lastLongitude(), 77.6);
    }

    // A message counts when it is a JSON array whose first two items are numbers. Integers are
    // accepted and further items ignored.
    void channelMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("fractions") << "[12.97, 77.59]" << true << 12.97 << 77.59;
        QTest::newRow("integers") << "[12, 77]" << true << 12.0 << 77.0;
        QTest::newRow("more items") << "[1.5, -2.5, \"x\"]" << true << 1.5 << -2.5;
        // Values outside the geographic range are reported as received, neither limited nor
        // dropped.
        QTest::newRow("unclamped") << "[91, 190]" << true << 91.0 << 190.0;
        QTest::newRow("object") << R"({"lat": 1, "lng": 2})" << false << 0.0 << 0.0;
        QTest::newRow("one item") << "[1]" << false << 0.0 << 0.0;
        QTest::newRow("text item") << "[\"1\", 2]" << false << 0.0 << 0.0;
        QTest::newRow("not json") << "12,77" << false << 0.0 << 0.0;
        // 1e999 is larger than a double can hold. The message must be dropped whole rather than
        // reported with an infinite latitude.
        QTest::newRow("overflowing") << "[1e999, 2]" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
    }

    void channelMessages()
    {
        QFETCH(QString, text);
        QFETCH(bool, reported);
        EmbeddedMapPickerState state;
        QSignalSpy picked(&state, &EmbeddedMapPickerState::locationSelected);
        state.channel()->postMessage(text);
        // The signal is expected before postMessage returns, since nothing here waits for the
        // event loop. A rejected message must emit nothing, so its row's zeros are never compared.
        QCOMPARE(picked.size(), reported ? 1 : 0);
        if (reported) {
            QFETCH(double, latitude);
            QFETCH(double, longitude);
            QCOMPARE(picked.at(0).at(0).toDouble(), latitude);
            QCOMPARE(picked.at(0).at(1).toDouble(), longitude);
        }
    }

    // The tracker may only show its own page in the main frame. A fragment or an empty authority
    // still names that page.
    void navigation_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own page") << EmbeddedMapTrackerState::pageUrl() << true << true;
        QTest::newRow("own page, fragment") << QUrl("qrc:/assets/map_tracker.html#x") << true << true;
        QTest::newRow("own page, empty authority") << QUrl("qrc:///assets/map_tracker.html") << true << true;
        // The path is the right one but the host differs, so a check of the path alone would
        // wrongly let it through.
        QTest::newRow("own path, other host") << QUrl("qrc://evil/assets/map_tracker.html") << true << false;
        QTest::newRow("other page") << QUrl("https://example.com/") << true << false;
        QTest::newRow("picker page") << EmbeddedMapPickerState::pageUrl() << true << false;
        // The same address as in the first row, refused only because it is not the main frame.
        QTest::newRow("own page in a frame") << EmbeddedMapTrackerState::pageUrl() << false << false;
    }

    void navigation()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, mainFrame);
        QFETCH(bool, allowed);
        QCOMPARE(EmbeddedMapTrackerState::allowsNavigation(url, mainFrame), allowed);
    }

    // https is accepted for a remote host, plain http only for the local machine, where port and
    // path are free to vary. User info rules out an address even with https.
    void serviceAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://maps.googleapis.com" << true;
        QTest::newRow("loopback http") << "http://127.0.0.1:8080/maps/api/js" << true;
        QTest::newRow("localhost http") << "http://localhost:9/x" << true;
        QTest::newRow("remote http") << "http://maps.example.com/js" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("user info") << "https://user:pw@maps.example.com" << false;
        QTest::newRow("empty") << "" << false;
    }

    void serviceAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        // Only acceptance is checked: an allowed text yields a value and a refused one an empty
        // optional.
        QCOMPARE(maps::allowedServiceUrl(text).has_value(), allowed);
    }
};

QTEST_GUILESS_MAIN(TestMapScripts)
#include "test_mapscripts.moc"
