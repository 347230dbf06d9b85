// Draws the phlebotomist's, field technician's and clinician's dashboards from their fixtures on a real display
// at desktop, tablet and mobile widths and in the dark theme, and keeps the pictures for people
// to look at.
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "labdashboardhost.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class StaffDashboardsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepareViewTest(); }
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void dashboard_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        for (const auto &[name, view] : {std::pair{"phlebotomist", "PhlebotomistDashboardRevamped"},
                 std::pair{"field_technician", "FieldTechnicianDashboard"},
                 std::pair{"clinician", "ClinicianDashboard"}}) {
            const QString fixture = QStringLiteral("dashboards/") + name + QStringLiteral(".json");
            const QString base = QStringLiteral("staff_dashboard_") + name;
            QTest::newRow(qPrintable(base + " desktop"))
                << view << fixture << QSize(1280, 1300) << false << base + "_desktop.png";
            QTest::newRow(qPrintable(base + " tablet"))
                << view << fixture << QSize(800, 1600) << false << base + "_tablet.png";
            QTest::newRow(qPrintable(base + " mobile"))
                << view << fixture << QSize(420, 2600) << false << base + "_mobile.png";
            QTest::newRow(qPrintable(base + " dark"))
                << view << fixture << QSize(1280, 1300) << true << base + "_dark.png";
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
        test::MessageCapture capture;
        test::ViewWindow window(size);
        test::LabDashboardHost host;
        QCOMPARE(host.load(window), QString());
        QVERIFY(window.showExposed());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a"));
        QVERIFY(test::LabDashboardHost::show(window, view, fixture, QStringLiteral("lab_3f9a")));
        QVERIFY(test::waitForItem(window.rootObject(), view));
        QTest::mouseMove(&window, QPoint(size.width() - 2, size.height() - 2));
        QVERIFY(!test::saveScreenshot(window, file, 500).isNull());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

private:
    // The cards read the display configuration, which loads through the backend.
    test::LoopbackSession m_session;
};

QTEST_MAIN(StaffDashboardsScreenshotTest)
#include "test_staffdashboards_screenshot.moc"
