// Draws the lab administrator's and assistant's dashboards from their fixtures on a real display
// at desktop, tablet and mobile widths and in the dark theme, and keeps the pictures for people
// to look at.
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "labdashboardhost.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// A single data-driven test does the work: a row gives the view, its fixture, the window size, the
// theme and the file name, and gets a window and host of its own. A row passes when the view
// appears, a picture comes back and no warning was captured; the picture itself is not compared
// with anything.
class LabRoleDashboardsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepareViewTest(); }
    // Runs after each row, failed ones too. The theme sits in a shared instance, so a dark row
    // would otherwise leave it dark.
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void dashboard_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        const QString admin = QStringLiteral("dashboards/lab_admin_full.json");
        const QString assistant = QStringLiteral("dashboards/lab_assistant.json");
        for (const auto &[name, view, fixture] : {std::tuple{"admin", "LabAdminDashboardRevamped", admin},
                 std::tuple{"assistant", "LabAssistantDashboardRevamped", assistant}}) {
            // For "admin" the base is "lab_dashboard_admin", which gives the row
            // "lab_dashboard_admin desktop" and the file "lab_dashboard_admin_desktop.png".
            const QString base = QStringLiteral("lab_dashboard_") + name;
            QTest::newRow(qPrintable(base + " desktop"))
                << view << fixture << QSize(1280, 1500) << false << base + "_desktop.png";
            QTest::newRow(qPrintable(base + " tablet"))
                << view << fixture << QSize(800, 1700) << false << base + "_tablet.png";
            QTest::newRow(qPrintable(base + " mobile"))
                << view << fixture << QSize(420, 2300) << false << base + "_mobile.png";
            QTest::newRow(qPrintable(base + " dark"))
                << view << fixture << QSize(1280, 1500) << true << base + "_dark.png";
            QTest::newRow(qPrintable(base + " dark mobile"))
                << view << fixture << QSize(420, 2300) << true << base + "_dark_mobile.png";
        }
    }

    void dashboard()
    {
        QFETCH(QString, view);
        QFETCH(QString, fixture);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        // Made before the window and the host, so that warnings from loading count as well.
        test::MessageCapture capture;
        test::ViewWindow window(size);
        test::LabDashboardHost host;
        // An empty string means success; comparing with it puts the error text in the test log.
        QCOMPARE(host.load(window), QString());
        QVERIFY(window.showExposed());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a"));
        QVERIFY(test::LabDashboardHost::show(window, view, fixture, QStringLiteral("lab_3f9a")));
        QVERIFY(test::waitForItem(window.rootObject(), view));
        // Parks the pointer in the bottom right corner, at (1278, 1498) for a 1280 by 1500 window,
        // so that it does not rest over the middle of the page in the picture.
        QTest::mouseMove(&window, QPoint(size.width() - 2, size.height() - 2));
        QVERIFY(!test::saveScreenshotAtRest(window, file).isNull());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }
};

QTEST_MAIN(LabRoleDashboardsScreenshotTest)
#include "test_labroledashboards_screenshot.moc"
