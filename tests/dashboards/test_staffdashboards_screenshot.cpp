// Draws the phlebotomist's, field technician's and clinician's dashboards from their fixtures on a real
// display at desktop, tablet and mobile widths and in the dark theme, and keeps the pictures for people to
// look at.
#include "backend/providercontainer.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "labdashboardhost.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QDateTime>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Draws three staff dashboards in four variants each, twelve pictures in all, with a new window
// and host for every row. A row sets the theme, loads the host, routes to the lab, shows the view
// with its fixture's record and saves the picture. The session lives as long as the class and
// serves the display configuration, which has to be loaded before the first row draws. A captured
// warning fails the row, but only after its picture is saved, so the picture is there to look at.
class StaffDashboardsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // As after sign-in: the stages in the display configuration's colours and icons.
        m_session.server()
            .on("GET", QStringLiteral("/order/ui-config/v1/LAB_ORDER"))
            .reply(200,
                {{"success", true}, {"message", "OK"},
                    {"data", test::DemoBackend::demoFixture(QStringLiteral("laborderuiconfig.json"))}});
        // Reads again until the resolver holds a value; without the wait the first rows could be
        // drawn before the configuration has arrived.
        QTRY_VERIFY(ProviderContainer::instance()->read(uiConfigResolverProvider)->state().has_value());
    }
    // The theme controller is shared by all rows, so the light theme is restored after each one,
    // including a dark row that failed halfway.
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void dashboard_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        // The first name makes the fixture's path and the file names, the second is the view to
        // show. "clinician" gives dashboards/clinician.json and
        // staff_dashboard_clinician_desktop.png.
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
        // In place before the window and host exist, so warnings raised while loading count too.
        // They are not filtered by file here.
        test::MessageCapture capture;
        test::ViewWindow window(size);
        test::LabDashboardHost host;
        QCOMPARE(host.load(window), QString());
        QVERIFY(window.showExposed());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a"));
        QVERIFY(test::LabDashboardHost::show(window, view, recordNear(fixture), QStringLiteral("lab_3f9a")));
        // The view's name is also the object name awaited.
        QVERIFY(test::waitForItem(window.rootObject(), view));
        // Parks the pointer two pixels inside the bottom right corner, (1278, 1298) for desktop,
        // so that it does not rest over a card and draw it hovered.
        QTest::mouseMove(&window, QPoint(size.width() - 2, size.height() - 2));
        QVERIFY(!test::saveScreenshotAtRest(window, file).isNull());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

private:
    // The fixture's record with its date-times moved so that the fixture's morning (5 March 2024,
    // 10:00 UTC) is now: times ago and days left as a user would see them today.
    static QVariant recordNear(const QString &fixture)
    {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(test::readFixture(fixture).toStdString());
        // One shift serves all dates, so the gaps between them stay. If now is 6 March 2024, 10:00
        // UTC, it is 86400 seconds, and a due date of 5 March, 12:00 becomes 6 March, 12:00, still
        // two hours ahead.
        const qint64 shift
            = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC).secsTo(QDateTime::currentDateTimeUtc());
        nlohmann::ordered_json &data = json["dashboardData"];
        for (const char *list : {"pendingInvestigations", "pendingReports"})
            if (data.contains(list))
                for (auto &item : data[list])
                    for (const char *key : {"assignedAt", "dueDate"})
                        if (item.contains(key))
                            item[key] = QDateTime::fromString(QString::fromStdString(item[key]), Qt::ISODate)
                                            .addSecs(shift)
                                            .toString(Qt::ISODate)
                                            .toStdString();
        return test::LabDashboardHost::record(json);
    }

    // The cards read the display configuration, which loads through the backend.
    test::LoopbackSession m_session;
};

QTEST_MAIN(StaffDashboardsScreenshotTest)
#include "test_staffdashboards_screenshot.moc"
