// Draws the provider dashboard with the demo provider's data on a real display, wide, at tablet
// width, narrow and in the dark theme, and keeps the pictures for people to look at.
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class ProviderDashboardScreenshotTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;
    test::DemoBackend m_demo;

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        test::useDemoSession(m_session, m_demo);
    }

    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void dashboard_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QString>("file");
        QTest::newRow("wide") << QSize(1280, 800) << false << 0 << "provider_dashboard_wide.png";
        QTest::newRow("tablet") << QSize(820, 900) << false << 0 << "provider_dashboard_tablet.png";
        QTest::newRow("narrow") << QSize(420, 900) << false << 0 << "provider_dashboard_narrow.png";
        QTest::newRow("dark") << QSize(1280, 800) << true << 0 << "provider_dashboard_dark.png";
        QTest::newRow("dark narrow, scrolled")
            << QSize(420, 900) << true << 260 << "provider_dashboard_dark_narrow_scrolled.png";
    }

    void dashboard()
    {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(int, scroll);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::MessageCapture capture;
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/dashboard"));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.rootObject();
        QVERIFY(test::waitForItem(root, "dashboardContent"));
        QTRY_VERIFY(test::visibleItem(root, "businessTile:lab_3f9a"));
        if (scroll > 0) {
            auto *flickable
                = test::lastItemOfType(test::visibleItem(root, "dashboardContent"), "QQuickFlickable");
            QVERIFY(flickable);
            flickable->setProperty("contentY", scroll);
        }
        QTest::mouseMove(&view, QPoint(size.width() - 2, size.height() - 2)); // nothing hovered
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
        // The dashboard's own views draw without a warning.
        const QStringList own
            = capture.warnings().filter(QRegularExpression(QStringLiteral("/(Provider|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    // Last: from here on the dashboard's fetch hangs, then fails.
    void firstLoadShowsTheSkeleton()
    {
        m_demo.server().on("GET", QStringLiteral("/provider/v1/dashboard/provider-dashboard")).hang();
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/dashboard"));
        QVERIFY(view.showExposed());
        QQuickItem *skeleton = test::waitForItem(view.rootObject(), "dashboardSkeleton");
        QVERIFY(skeleton);
        QVERIFY(skeleton->property("wide").toBool());
        // Alone: no header, refresh button or profile menu while it shows.
        QVERIFY(!test::visibleItem(view.rootObject(), "reportHeader"));
        QVERIFY(!test::visibleItem(view.rootObject(), "headerRefresh"));
        QTest::mouseMove(&view, QPoint(1278, 798));
        QVERIFY(!test::saveScreenshotAtRest(view, QStringLiteral("provider_dashboard_loading.png")).isNull());
    }

    void firstLoadFails()
    {
        m_demo.server().on("GET", QStringLiteral("/provider/v1/dashboard/provider-dashboard")).reply(500, {});
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/dashboard"));
        QVERIFY(view.showExposed());
        QQuickItem *error = test::waitForItem(view.rootObject(), "dashboardError");
        QVERIFY(error);
        QCOMPARE(error->property("title").toString(), QStringLiteral("Couldn't load your dashboard"));
        QVERIFY(!test::visibleItem(view.rootObject(), "dashboardContent"));
        // The error state was made hidden while the first load ran; its button shows now.
        QVERIFY(test::waitForItem(view.rootObject(), "tryAgain"));
        QTest::mouseMove(&view, QPoint(1278, 798));
        QVERIFY(!test::saveScreenshotAtRest(view, QStringLiteral("provider_dashboard_error.png")).isNull());
    }
};

QTEST_MAIN(ProviderDashboardScreenshotTest)
#include "test_providerdashboard_screenshot.moc"
