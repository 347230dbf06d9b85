#include "backend/realtime/notificationnotifier.h"
#include "shell/routing/router.h"
#include "shell/startup/appmodule.h"
#include "shell/startup/myappstate.h"
#include "testpaths.h"

#include "splashhold.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace halvo;

// The splash and the not-found page with banners above them, drawn for people to look at.
class StartupScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppModule::prepareProcess();
        QDir().mkpath(halvo::test::screenshotDir());
        test::holdSplash();
    }

    void pages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("banners");
        QTest::addColumn<QString>("file");
        QTest::newRow("splash") << "/" << false << "splash_screen.png";
        QTest::newRow("not found with banners") << "/labs/L1/tasks" << true << "not_found_with_banners.png";
    }

    void pages()
    {
        QFETCH(QString, location);
        QFETCH(bool, banners);
        QFETCH(QString, file);
        QQuickView view;
        AppModule::prepareEngine(*view.engine());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 800);
        view.setSource(AppModule::rootUrl());
        QCOMPARE(view.status(), QQuickView::Ready);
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
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(400);
        QCOMPARE(Router::instance()->currentLocation(), location);
        const QImage image = view.grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(halvo::test::screenshotDir() + QStringLiteral("/") + file));
    }
};

QTEST_MAIN(StartupScreenshotTest)
#include "test_startup_screenshot.moc"
