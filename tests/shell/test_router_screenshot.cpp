#include "shell/routing/router.h"

#include "splashhold.h"
#include "viewtest.h"

#include <QtTest>

using namespace halvo;

// Draws the route pages on a real display and keeps pictures of them for people to look at.
class RouterScreenshotTest : public QObject {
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
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(location);
        QVERIFY(view.showExposed());
        QVERIFY(!test::saveScreenshot(view, file).isNull());
    }
};

QTEST_MAIN(RouterScreenshotTest)
#include "test_router_screenshot.moc"
