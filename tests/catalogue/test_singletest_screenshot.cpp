// Pictures of the demo lab's CT scan on the single test page: the mapping tab wide and narrow,
// light and dark, the overview with its details and the analytics tab.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SingleTestScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << QSize(1280, 800) << theme << "Mapping"
                                                      << "singletest_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(480, 800) << theme << "Mapping"
                                                        << "singletest_narrow_" + name + ".png";
        }
        QTest::newRow("overview wide light") << QSize(1280, 800) << 0 << "Overview"
                                             << "singletest_overview_wide_light.png";
        QTest::newRow("overview narrow dark") << QSize(480, 800) << 1 << "Overview"
                                              << "singletest_overview_narrow_dark.png";
        QTest::newRow("analytics wide dark") << QSize(1280, 800) << 1 << "Analytics"
                                             << "singletest_analytics_wide_dark.png";
        QTest::newRow("analytics narrow light") << QSize(480, 800) << 0 << "Analytics"
                                                << "singletest_analytics_narrow_light.png";
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, tab);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(
            QStringLiteral("/labs/%1/tests/tst_119").arg(test::DemoBackend::account().labId));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "testHeader", 10000));
        QTRY_VERIFY(test::visibleItem(root, "testPricePillPrice"));
        QQuickItem *button = test::waitForItem(root, QStringLiteral("testTabButton:") + tab);
        QVERIFY(button);
        test::clickItem(view, button);
        if (tab == u"Analytics")
            QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(root, "analyticsContent"), 5000);
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(SingleTestScreenshotTest)
#include "test_singletest_screenshot.moc"
