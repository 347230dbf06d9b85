// The map views in a real web engine, offscreen, with the stand-in map script served on
// loopback: the page gets its globals and moves its marker, a click on the picker map reaches
// the view, other navigations are refused, a missing key is said plainly and a map script that
// did not load offers "Try again".

#include "backend/environment.h"
#include "tracking/embeddedmappickerstate.h"
#include "tracking/embeddedmaptrackerstate.h"

#include "fakebackend.h"
#include "viewtest.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

namespace {

// A window around one map view, with a probe that runs a script in the view's page and keeps
// the JSON text of its result.
// clang-format off
const char *kHarness = R"qml(
import QtQuick
import Halvo

Item {
    id: root

    property string answer
    property int answers: 0
    property var view: null
    property bool picker: false
    property string key: "test-key"
    property var picked: []

    function probe(script) {
        root.view.webView.runJavaScript("JSON.stringify((function () { " + script + " })())", function (r) {
            root.answer = r === undefined ? "" : r;
            root.answers += 1;
        });
    }

    Loader {
        anchors.fill: parent
        active: !root.picker
        sourceComponent: EmbeddedMapTracker {
            id: trackerView
            objectName: "tracker"
            Component.onCompleted: root.view = trackerView
            apiKey: root.key
            mapId: "tracker-map"
        }
    }
    Loader {
        anchors.fill: parent
        active: root.picker
        sourceComponent: EmbeddedMapPicker {
            id: pickerView
            objectName: "picker"
            Component.onCompleted: root.view = pickerView
            apiKey: root.key
            mapId: "picker-map"
            latitude: 12.97
            longitude: 77.59
            onLocationSelected: (latitude, longitude) => root.picked = [latitude, longitude]
        }
    }
}
)qml";
// clang-format on

} // namespace

// Each test loads the QML harness in a new window, sets properties on the view and then asks the
// page, through probe(), what it did with them. The server behind the map script is shared by the
// tests, and m_mapsDown decides what it answers.
class TestMapViews : public QObject {
    Q_OBJECT

    test::FakeBackend m_maps;
    // Read by the route handler at each request, so a test can switch the map script off and on
    // again while a page is open.
    bool m_mapsDown = false;
    QTemporaryDir m_dir;

    // Writes the QML text to a file, since the window loads a URL. The file object closes when the
    // function returns, so the text is on disk before the caller loads it.
    QString harness()
    {
        QFile file(m_dir.filePath("Harness.qml"));
        if (file.open(QIODevice::WriteOnly))
            file.write(kHarness);
        return file.fileName();
    }

    // The result of a script in the page, as JSON text.
    static QString probe(QQuickItem *root, const QString &script)
    {
        // runJavaScript answers later through a callback that raises the counter. Waiting for the
        // counter to pass its old value, rather than for the text to change, also works when two
        // probes in a row give the same answer.
        const int before = root->property("answers").toInt();
        // The QML function takes an untyped parameter, which the meta-object system sees as a
        // QVariant; with a QString argument the method would not be found.
        QMetaObject::invokeMethod(root, "probe", Q_ARG(QVariant, script));
        if (!QTest::qWaitFor(
                [&] {
                    return root->property("answers").toInt() > before;
                },
                10000))
            return QStringLiteral("<no answer>");
        return root->property("answer").toString();
    }

    // Repeats the script until its answer matches, for results that depend on the page having
    // loaded. Both sides are JSON text, so a number is "2" while a string keeps its quotes. The
    // last answer is returned even after a timeout, so that the caller's QCOMPARE shows what the
    // page really said.
    static QString waitForProbe(QQuickItem *root, const QString &script, const QString &expected)
    {
        QString last;
        (void)QTest::qWaitFor(
            [&] {
                return (last = probe(root, script)) == expected;
            },
            15000);
        return last;
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_maps.on("GET", "/maps/api/js")
            .replyWith([this](const test::RecordedRequest &, test::FakeRoute &route) {
                if (m_mapsDown)
                    route.replyText(503, "down");
                else
                    route.replyRaw(200, test::readFixture("demo/maps_api.js"), "application/javascript");
            });
        Environment::reset();
        // The script address has to end in the path registered above. It is plain http, which is
        // accepted here because the fake server listens on loopback.
        Environment::loadFromString(
            "API_BASE_URL=http://127.0.0.1:9\nMAPS_SCRIPT_URL=" + m_maps.baseUrl() + "/maps/api/js");
    }

    void trackerGetsItsGlobalsAndMovesTheMarker()
    {
        test::ViewWindow window(QSize(600, 400));
        QCOMPARE(window.load(QUrl::fromLocalFile(harness())), QString());
        QVERIFY(window.showExposed());
        QQuickItem *root = window.rootObject();
        auto *view = test::findItem(root, "tracker");
        QVERIFY(view);
        // Set before the position, because the position is what releases the first script, and
        // that script writes the destination global. The other way round, the page could start
        // with a null destination.
        view->setProperty("destination", QVariant::fromValue(MapPoint::at(12.9719, 77.6412)));
        view->setProperty("currentLocation", QVariant::fromValue(MapPoint::at(12.9352, 77.6245)));

        // Two markers, one for the position and one for the destination. Waiting for them also
        // ensures that the map script has loaded before its records are read.
        QCOMPARE(waitForProbe(root, "return window.__fakeMaps ? window.__fakeMaps.markers.length : 0", "2"),
            QStringLiteral("2"));
        QCOMPARE(probe(root,
                     "return [__fakeMaps.key, __fakeMaps.mapIds, window.mapKey, window.mapId, "
                     "window.initialLatLng, window.destinationLatLng]"),
            QStringLiteral(R"(["test-key","tracker-map","test-key","tracker-map",)"
                           R"({"lat":12.9352,"lng":77.6245},{"lat":12.9719,"lng":77.6412}])"));

        // The page has finished by now, so this position sends only the marker call. The first
        // marker must move to it, which is polled because the script runs in the page's own time.
        view->setProperty("currentLocation", QVariant::fromValue(MapPoint::at(12.95, 77.63)));
        const QString where = "var p = __fakeMaps.markers[0].getPosition(); return [p.lat(), p.lng()]";
        QCOMPARE(waitForProbe(root, where, "[12.95,77.63]"), QStringLiteral("[12.95,77.63]"));
    }

    void otherNavigationsAreRefused()
    {
        test::ViewWindow window(QSize(600, 400));
        QCOMPARE(window.load(QUrl::fromLocalFile(harness())), QString());
        QVERIFY(window.showExposed());
        QQuickItem *root = window.rootObject();
        auto *view = test::findItem(root, "tracker");
        // Without a position the view runs no script, and the later check of window.mapKey would
        // find nothing.
        view->setProperty("currentLocation", QVariant::fromValue(MapPoint::at(1, 2)));
        QCOMPARE(waitForProbe(root, "return typeof updateMarkerPosition", "\"function\""),
            QStringLiteral("\"function\""));
        probe(root, "location.href = 'https://example.invalid/elsewhere'; return 1");
        probe(root, "window.open('https://example.invalid/popup'); return 1");
        // A refused navigation gives no event to wait for, so a fixed pause leaves time for a
        // wrongly accepted one to take effect.
        QTest::qWait(500);
        // Answers come from whatever page is loaded now, so the address shows that neither the
        // link nor the popup replaced it. The key global is then checked because another page
        // would not have it.
        QCOMPARE(probe(root, "return location.protocol + location.pathname"),
            QStringLiteral("\"qrc:/assets/map_tracker.html\""));
        QCOMPARE(probe(root, "return window.mapKey"), QStringLiteral("\"test-key\""));
    }

    void missingKeyIsSaidPlainly()
    {
        test::ViewWindow window(QSize(600, 400));
        QCOMPARE(window.load(QUrl::fromLocalFile(harness())), QString());
        QQuickItem *root = window.rootObject();
        // The harness binds the view's apiKey to this property, so clearing it reaches the view.
        // It happens before a position is set, so the first script already carries the missing
        // key.
        root->setProperty("key", QString());
        QVERIFY(window.showExposed());
        test::findItem(root, "tracker")
            ->setProperty("currentLocation", QVariant::fromValue(MapPoint::at(1, 2)));
        const QString message
            = "var m = document.getElementById('message'); return m.hidden ? '' : m.textContent";
        QString shown;
        (void)QTest::qWaitFor(
            [&] {
                // The message arrives as JSON text: while it is hidden the answer is just a pair
                // of quotes, two characters long, so anything longer is taken as a message.
                return (shown = probe(root, message)).size() > 2;
            },
            15000);
        QVERIFY2(shown.contains("needs a maps key and a map id"), qPrintable(shown));
        QCOMPARE(probe(root, "return !!window.__fakeMaps"), QStringLiteral("false"));
    }

    // A map script that did not load says so with "Try again", which loads the page anew.
    void failedScriptOffersTryAgain()
    {
        // Set before the window loads, so that the page's first request for the script already
        // gets the 503.
        m_mapsDown = true;
        test::ViewWindow window(QSize(600, 400));
        QCOMPARE(window.load(QUrl::fromLocalFile(harness())), QString());
        QVERIFY(window.showExposed());
        QQuickItem *root = window.rootObject();
        test::findItem(root, "tracker")
            ->setProperty("currentLocation", QVariant::fromValue(MapPoint::at(1, 2)));
        // Gives the button's text only while the message is visible; a button that exists in a
        // hidden message does not count.
        const QString retry
            = "var b = document.getElementById('retry'); return b && !document.getElementById("
              "'message').hidden ? b.textContent : ''";
        QCOMPARE(waitForProbe(root, retry, "\"Try again\""), QStringLiteral("\"Try again\""));
        QVERIFY(probe(root, "return document.getElementById('message').textContent")
                    .contains("The map could not be loaded"));
        // The server has to work again before the click, because the click loads the page anew and
        // with it requests the script once more.
        m_mapsDown = false;
        probe(root, "document.getElementById('retry').click(); return 1");
        // One marker this time, as no destination was set. It also shows that the reloaded page
        // was given its globals and position again without the test setting them.
        QCOMPARE(waitForProbe(root, "return window.__fakeMaps ? __fakeMaps.markers.length : 0", "1"),
            QStringLiteral("1"));
        QCOMPARE(probe(root, "return document.getElementById('message').hidden"), QStringLiteral("true"));
    }

    void pickerClickReachesTheView()
    {
        test::ViewWindow window(QSize(600, 400));
        QCOMPARE(window.load(QUrl::fromLocalFile(harness())), QString());
        QQuickItem *root = window.rootObject();
        // Swaps the active Loader. The picker then stores itself in root.view when it completes,
        // which is the view that probe() talks to.
        root->setProperty("picker", true);
        QVERIFY(window.showExposed());
        // No position is set here: the harness gives the picker its latitude and longitude, and
        // its single marker shows that point.
        QCOMPARE(waitForProbe(root, "return window.__fakeMaps ? __fakeMaps.markers.length : 0", "1"),
            QStringLiteral("1"));
        QCOMPARE(probe(root, "return [__fakeMaps.mapIds, window.initialLatLng]"),
            QStringLiteral(R"(["picker-map",{"lat":12.97,"lng":77.59}])"));
        // A click left of and above the middle: west and north of the shown point.
        probe(root,
            "var el = document.getElementById('map'), b = el.getBoundingClientRect();"
            "el.dispatchEvent(new MouseEvent('click', {bubbles: true, clientX: b.left + b.width / 2 - 40,"
            " clientY: b.top + b.height / 2 - 30})); return 1");
        // The click travels from the page through the channel to the view's signal, which the
        // harness stores as a pair. The list starts empty, so a size of 2 means the signal has
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(root->property("picked").toList().size() == 2, 10000);
        const QVariantList picked = root->property("picked").toList();
        // The click is 40 pixels left and 30 above the centre. Screen y grows downwards, so a
        // smaller y is further north and the latitude rises above 12.97, while the longitude falls
        // below 77.59. Only the direction is checked, since the exact distance depends on the
        // map's scale.
        QVERIFY(picked.at(0).toDouble() > 12.97);
        QVERIFY(picked.at(1).toDouble() < 77.59);
        // The page's marker moved there too.
        QCOMPARE(
            probe(root,
                "var p = __fakeMaps.markers[0].getPosition(); return p.lat() > 12.97 && p.lng() < 77.59"),
            QStringLiteral("true"));
    }
};

HALVO_WEB_VIEW_TEST_MAIN(TestMapViews)
#include "test_mapviews.moc"
