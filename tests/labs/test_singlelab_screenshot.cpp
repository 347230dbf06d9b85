// Draws the single lab page with the demo world's data on a real display: the demo lab wide,
// narrow and in the dark theme, the clinician's lab, the lab whose data is of no known kind and
// the error page, and keeps the pictures for people to look at.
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

class SingleLabScreenshotTest : public QObject {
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

    void page_data()
    {
        QTest::addColumn<QString>("labId");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("wide") << "lab_3f9a" << QSize(1280, 800) << false << "single_lab_wide.png";
        QTest::newRow("narrow") << "lab_3f9a" << QSize(480, 900) << false << "single_lab_narrow.png";
        QTest::newRow("dark") << "lab_3f9a" << QSize(1280, 800) << true << "single_lab_dark.png";
        QTest::newRow("dark narrow") << "lab_3f9a" << QSize(480, 900) << true << "single_lab_dark_narrow.png";
        QTest::newRow("clinician") << "lab_7c21" << QSize(1280, 800) << false << "single_lab_clinician.png";
        QTest::newRow("unavailable") << "lab_a410" << QSize(1280, 800) << false
                                     << "single_lab_unavailable.png";
    }

    void page()
    {
        QFETCH(QString, labId);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::MessageCapture capture;
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/") + labId);
        QVERIFY(view.showExposed());
        QQuickItem *root = view.rootObject();
        QVERIFY(test::waitForItem(root, "labDashboardPage", 10000));
        if (labId == QLatin1String("lab_3f9a"))
            QTRY_VERIFY(test::findItem(root, "labLogoImage")->isVisible());
        QTest::mouseMove(&view, QPoint(size.width() - 2, size.height() - 2));
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(SingleLab|LabPageView|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    // Last: from here on the demo lab's dashboard fails.
    void errorPage()
    {
        m_demo.server()
            .on("GET", QStringLiteral("/provider/v1/dashboard/lab-dashboard/lab_3f9a"))
            .reply(500, {{"message", "down"}});
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a"));
        QVERIFY(view.showExposed());
        QQuickItem *error = test::waitForItem(view.rootObject(), "labDashboardError");
        QVERIFY(error);
        QCOMPARE(error->property("title").toString(), QStringLiteral("Failed to load dashboard"));
        QVERIFY(test::waitForItem(view.rootObject(), "tryAgain"));
        QQuickItem *toast = test::waitForItem(view.contentItem(), "toastMessage");
        QVERIFY(toast);
        QCOMPARE(toast->property("text").toString(), QStringLiteral("Error loading dashboard"));
        QTest::mouseMove(&view, QPoint(1278, 798));
        QVERIFY(!test::saveScreenshotAtRest(view, QStringLiteral("single_lab_error.png")).isNull());
    }
};

QTEST_MAIN(SingleLabScreenshotTest)
#include "test_singlelab_screenshot.moc"
