#include "shell/routing/router.h"
#include "shell/startup/appmodule.h"
#include "testpaths.h"

#include "splashhold.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace halvo;

// Draws the route pages on a real display and keeps pictures of them for people to look at.
class RouterScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppModule::prepareProcess();
        test::holdSplash();
        QDir().mkpath(halvo::test::screenshotDir());
    }

    void pages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("file");
        QTest::newRow("not found") << "/labs/L1/tasks" << QSize(1280, 800) << "not_found_page.png";
        QTest::newRow("pharmacies") << "/pharmacies" << QSize(1280, 800) << "pharmacies_page.png";
        QTest::newRow("clinics narrow") << "/clinics" << QSize(480, 800) << "clinics_page_narrow.png";
    }

    void pages()
    {
        QFETCH(QString, location);
        QFETCH(QSize, size);
        QFETCH(QString, file);
        QQuickView view;
        AppModule::prepareEngine(*view.engine());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(size);
        view.setSource(AppModule::rootUrl());
        QCOMPARE(view.status(), QQuickView::Ready);
        Router::instance()->go(location);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(300);
        const QImage image = view.grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(halvo::test::screenshotDir() + QStringLiteral("/") + file));
    }
};

QTEST_MAIN(RouterScreenshotTest)
#include "test_router_screenshot.moc"
