/*
 * Draws two locations of the app in a 1280 by 800 window and saves each as an image. Each data row
 * loads the root view, moves the router to its location, adds three notifications if asked to, and
 * only then shows the window. The router and the notification list come from static accessors, not
 * from the window, so their state can outlast a row.
 */
#include "backend/realtime/notificationnotifier.h"
#include "shell/routing/router.h"
#include "shell/startup/myappstate.h"

#include "splashhold.h"
#include "viewtest.h"

#include <QtTest>

using namespace halvo;

// The splash and the not-found page with banners above them, drawn for people to look at.
class StartupScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
    }

    void pages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("banners");
        QTest::addColumn<QString>("file");
        // The row without banners stands first: rows run in order, and nothing here removes
        // notifications once added.
        QTest::newRow("splash") << "/" << false << "splash_screen.png";
        QTest::newRow("not found with banners") << "/labs/L1/tasks" << true << "not_found_with_banners.png";
    }

    void pages()
    {
        QFETCH(QString, location);
        QFETCH(bool, banners);
        QFETCH(QString, file);
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(location);
        if (banners) {
            auto *list = MyAppState::notifications();
            list->addNotification(InAppNotification(InAppNotificationFields{
                "SUCCESS", QStringLiteral("Report delivered"), QStringLiteral("Order O7")}));
            list->addNotification(InAppNotification(InAppNotificationFields{
                "WARNING", std::nullopt, QStringLiteral("The sample of order O9 is due in 30 minutes.")}));
            list->addNotification(InAppNotification(
                InAppNotificationFields{"success", QStringLiteral("Unlisted type"), QStringLiteral("grey")}));
        }
        QVERIFY(view.showExposed());
        QTest::qWait(400);
        // Compared after the wait, so a redirect during loading fails the row instead of giving a
        // picture of another page.
        QCOMPARE(Router::instance()->currentLocation(), location);
        QVERIFY(!test::saveScreenshot(view, file, 0).isNull());
    }
};

QTEST_MAIN(StartupScreenshotTest)
#include "test_startup_screenshot.moc"
