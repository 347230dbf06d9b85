// Pictures of the tracker against the demo world (no real-time channel there): wide and narrow,
// light and dark, full screen, and the map's message when no maps key is set.

#include "backend/environment.h"

#include "mapswindow.h"
#include "pageprobe.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Takes one picture of the tracker for each row of a table, all in one window that is started
// once. A row gives the look, the scene and the file name; pictures() opens the route for that
// scene, waits until the page shows what the picture is about, and then shoots. The rows share the
// process-wide Environment, which the "nokey" scene replaces, so that row has to run after those
// that need a map.
class TrackerScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void pictures_data()
    {
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("file");
        // Two themes at two widths make four rows; with dark set, the second one is "narrow dark",
        // 420 by 800, saved as tracker_narrow_dark.png. The three scenes below are taken in light
        // only.
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << test::Look{name, QSize(1280, 800), dark} << "map"
                                                      << "tracker_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << test::Look{name, QSize(420, 800), dark} << "map"
                                                        << "tracker_narrow_" + name + ".png";
        }
        const test::Look light{"light", QSize(1280, 800)};
        QTest::newRow("full screen light") << light << "full"
                                           << "tracker_fullscreen_light.png";
        QTest::newRow("loading light") << light << "loading"
                                       << "tracker_loading_light.png";
        // Last: the key is gone from here on.
        QTest::newRow("no key light") << light << "nokey"
                                      << "tracker_nokey_light.png";
    }

    void pictures()
    {
        QFETCH(test::Look, look);
        QFETCH(QString, scene);
        QFETCH(QString, file);
        if (scene == u"nokey") {
            const QString demo = m_window.demo().baseUrl();
            // The new settings name neither a maps key nor a map id, but keep the API and map
            // addresses on the demo backend. The page must be opened after this to meet the
            // missing key.
            Environment::reset();
            Environment::loadFromString("API_BASE_URL=" + demo
                + "\nWEBSOCKET_URL=ws://127.0.0.1:9/ws\nMAPS_SCRIPT_URL=" + demo
                + "/maps/api/js\nMAPS_WEB_SERVICE_URL=" + demo);
        }
        // The loading scene needs a page that stays on its loading view, so it asks for a
        // different agent id from the one whose position the other scenes show.
        const QString agent
            = scene == u"loading" ? QStringLiteral("usr_nobody") : QStringLiteral("usr_ph_21");
        const QString track = "/track/" + agent + "/LAB_ORDER/LO-240301-0042";
        if (scene == u"full") {
            // Full screen is pushed, so that its back button shows.
            QVERIFY(m_window.go(QStringLiteral("/nowhere")));
            // The look is set before the push, so the page is opened in its final size and theme.
            QVERIFY(m_window.useLook(look));
            Router::instance()->push(track);
            QTRY_COMPARE(Router::instance()->currentLocation(), track);
        } else {
            QVERIFY(m_window.goAnew(track, look));
        }
        QVERIFY(m_window.item("LocationTrackerScreen"));
        if (scene == u"loading") {
            QVERIFY(m_window.item("trackerLoading"));
            // Ends here because the steps below wait for a map and its markers, which this scene
            // doesn't rely on.
            QVERIFY(m_window.shoot(file));
            return;
        }
        QQuickItem *map = m_window.item("trackerMap");
        QVERIFY(map);
        if (scene == u"nokey") {
            // The result is dropped on purpose: the lambda leaves the last answer in shown, and
            // the QCOMPARE after it reports that value if the wait ran out. "false" for hidden
            // means the message is on view.
            QString shown;
            (void)QTest::qWaitFor(
                [&] {
                    return (shown = test::pageProbe(map, "return document.getElementById('message').hidden"))
                        == "false";
                },
                15000);
            QCOMPARE(shown, QStringLiteral("false"));
        } else {
            // Waiting for both markers keeps a half-loaded map out of the picture.
            QCOMPARE(test::waitForPage(map, "return window.__fakeMaps ? __fakeMaps.markers.length : 0", "2"),
                QStringLiteral("2"));
            QVERIFY(m_window.item("trackerInfoCard"));
        }
        if (scene == u"full") {
            // The toggle is in the bar that full screen hides, so the floating buttons are awaited
            // before the shot to show that the switch has happened.
            QVERIFY(m_window.click("trackerFullScreenToggle"));
            QVERIFY(m_window.item("trackerFloatingToggle"));
            QVERIFY(m_window.item("trackerFloatingBack"));
        }
        QVERIFY(m_window.shoot(file, 400));
    }

private:
    // One window serves every row, so size and theme carry over from row to row unless the row
    // sets its own look.
    test::WindowDriver m_window{
        QSize(1280, 800), test::demoMaps(QStringLiteral("TRACKER_MAP_ID=demo-tracker-map"))};
};

HALVO_WEB_VIEW_TEST_MAIN(TrackerScreenshotTest)
#include "test_tracker_screenshot.moc"
