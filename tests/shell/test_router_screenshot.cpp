/*
 * Runs one data-driven test whose rows each give a location, a window size, whether banners are
 * added, and the picture's file name. Each row loads the root view in a window of its own, but the
 * router and the notification list are reached through static calls, so their state can carry over
 * between rows.
 */
#include "backend/realtime/notificationnotifier.h"
#include "shell/routing/router.h"
#include "shell/startup/myappstate.h"

#include "splashhold.h"
#include "viewtest.h"

#include <QtTest>

using namespace halvo;

// Draws the route pages (the splash, the not-found page, with banners above it too, and the
// facility pages) on a real display and keeps pictures of them for people to look at.
class RouterScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // The "/" row expects the location to be still "/" once the window is shown, which a
        // splash that moved on by itself would break.
        test::holdSplash();
    }

    void pages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("banners");
        QTest::addColumn<QString>("file");
        const QSize wide(1280, 800);
        // Banners stay for a while: the row with them comes last.
        QTest::newRow("splash") << "/" << wide << false << "splash_screen.png";
        QTest::newRow("not found") << "/labs/L1/tasks" << wide << false << "not_found_page.png";
        QTest::newRow("pharmacies") << "/pharmacies" << wide << false << "pharmacies_page.png";
        QTest::newRow("clinics narrow")
            << "/clinics" << QSize(480, 800) << false << "clinics_page_narrow.png";
        QTest::newRow("not found with banners")
            << "/labs/L1/tasks" << wide << true << "not_found_with_banners.png";
    }

    void pages()
    {
        QFETCH(QString, location);
        QFETCH(QSize, size);
        QFETCH(bool, banners);
        QFETCH(QString, file);
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        // Routing comes before the window is shown, so the picture is not taken on the way from
        // another page.
        Router::instance()->go(location);
        if (banners) {
            auto *list = MyAppState::notifications();
            list->addNotification(InAppNotification(InAppNotificationFields{
                "SUCCESS", QStringLiteral("Report delivered"), QStringLiteral("Order O7")}));
            // No title here, so this banner is drawn with its message alone.
            list->addNotification(InAppNotification(InAppNotificationFields{
                "WARNING", std::nullopt, QStringLiteral("The sample of order O9 is due in 30 minutes.")}));
            // Lower-case "success" differs from the "SUCCESS" above, so it stands for a type the
            // banners don't list.
            list->addNotification(InAppNotification(
                InAppNotificationFields{"success", QStringLiteral("Unlisted type"), QStringLiteral("grey")}));
        }
        QVERIFY(view.showExposed());
        // Fails if a redirect replaced the requested location; an unmatched one must be kept as
        // well.
        QCOMPARE(Router::instance()->currentLocation(), location);
        // Only a null image fails the row; the picture's content is not compared.
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }
};

QTEST_MAIN(RouterScreenshotTest)
#include "test_router_screenshot.moc"
