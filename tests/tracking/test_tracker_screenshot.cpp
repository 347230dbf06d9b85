// Pictures of the tracker against the demo world (no real-time channel there): wide and narrow,
// light and dark, full screen, and the map's message when no maps key is set.

#include "backend/environment.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "pageprobe.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class TrackerScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::useDemoSession(m_session, m_demo);
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << QSize(1280, 800) << theme << "map"
                                                      << "tracker_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(420, 800) << theme << "map"
                                                        << "tracker_narrow_" + name + ".png";
        }
        QTest::newRow("full screen light") << QSize(1280, 800) << 0 << "full"
                                           << "tracker_fullscreen_light.png";
        QTest::newRow("loading light") << QSize(1280, 800) << 0 << "loading"
                                       << "tracker_loading_light.png";
        // Last: the key is gone from here on.
        QTest::newRow("no key light") << QSize(1280, 800) << 0 << "nokey"
                                      << "tracker_nokey_light.png";
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, scene);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        if (scene == u"nokey") {
            Environment::reset();
            Environment::loadFromString("API_BASE_URL=" + m_demo.baseUrl()
                + "\nWEBSOCKET_URL=ws://127.0.0.1:9/ws\nMAPS_SCRIPT_URL=" + m_demo.baseUrl()
                + "/maps/api/js\nMAPS_WEB_SERVICE_URL=" + m_demo.baseUrl());
        }
        const QString agent
            = scene == u"loading" ? QStringLiteral("usr_nobody") : QStringLiteral("usr_ph_21");
        Router::instance()->go(QStringLiteral("/nowhere"));
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        // Full screen is pushed, so that its back button shows.
        const QString track = "/track/" + agent + "/LAB_ORDER/LO-240301-0042";
        if (scene == u"full")
            Router::instance()->push(track);
        else
            Router::instance()->go(track);
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "LocationTrackerScreen", 10000));
        if (scene == u"loading") {
            QVERIFY(test::waitForItem(root, "trackerLoading"));
            QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
            return;
        }
        QQuickItem *map = test::waitForItem(root, "trackerMap", 10000);
        QVERIFY(map);
        if (scene == u"nokey") {
            QString shown;
            (void)QTest::qWaitFor(
                [&] {
                    return (shown = test::pageProbe(map, "return document.getElementById('message').hidden"))
                        == "false";
                },
                15000);
            QCOMPARE(shown, QStringLiteral("false"));
        } else {
            QCOMPARE(test::waitForPage(map, "return window.__fakeMaps ? __fakeMaps.markers.length : 0", "2"),
                QStringLiteral("2"));
            QVERIFY(test::waitForItem(root, "trackerInfoCard", 10000));
        }
        if (scene == u"full") {
            QQuickItem *toggle = test::waitForItem(root, "trackerFullScreenToggle");
            QVERIFY(toggle);
            test::clickItem(view, toggle);
            QVERIFY(test::waitForItem(root, "trackerFloatingToggle"));
            QVERIFY(test::waitForItem(root, "trackerFloatingBack"));
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file, 400).isNull());
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session{test::LoopbackOptions{
        .environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws\nGOOGLE_MAP_API_KEY=demo-maps-key\n"
                       "TRACKER_MAP_ID=demo-tracker-map\nMAPS_SCRIPT_URL=http://127.0.0.1:"
            + QString::number(m_demo.port())
            + "/maps/api/js\nMAPS_WEB_SERVICE_URL=http://127.0.0.1:" + QString::number(m_demo.port())}};
};

HALVO_WEB_VIEW_TEST_MAIN(TrackerScreenshotTest)
#include "test_tracker_screenshot.moc"
