// Draws the demo lab's sales report on a real display, wide, narrow and in the dark theme (one
// with the chart's tooltip open), and keeps the pictures for people to look at.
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

class SalesReportScreenshotTest : public QObject {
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

    void report_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<bool>("tooltip");
        QTest::addColumn<QString>("file");
        QTest::newRow("wide") << QSize(1280, 900) << false << "" << 0 << false << "sales_report_wide.png";
        QTest::newRow("wide, last year, tooltip")
            << QSize(1280, 900) << false << "Last Year" << 250 << true << "sales_report_wide_tooltip.png";
        QTest::newRow("tablet") << QSize(820, 1000) << false << "" << 0 << false << "sales_report_tablet.png";
        QTest::newRow("narrow") << QSize(420, 900) << false << "" << 0 << false << "sales_report_narrow.png";
        QTest::newRow("narrow, scrolled")
            << QSize(420, 900) << false << "" << 700 << false << "sales_report_narrow_scrolled.png";
        QTest::newRow("dark") << QSize(1280, 900) << true << "This Year" << 0 << false
                              << "sales_report_dark.png";
        QTest::newRow("dark, scrolled")
            << QSize(1280, 900) << true << "" << 500 << false << "sales_report_dark_scrolled.png";
    }

    void report()
    {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, period);
        QFETCH(int, scroll);
        QFETCH(bool, tooltip);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::MessageCapture capture;
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/reports/sales"));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.rootObject();
        QVERIFY(test::waitForItem(root, "salesContent", 10000));
        if (!period.isEmpty()) {
            QQuickItem *pill = test::waitForItem(root, "periodPill:" + period);
            QVERIFY(pill);
            test::clickItem(view, pill);
            // The pills are made anew with the new selection.
            QTRY_VERIFY(test::visibleItem(root, "periodPill:" + period)
                && test::visibleItem(root, "periodPill:" + period)->property("checked").toBool());
            QTRY_VERIFY(!test::visibleItem(root, "refreshLayer"));
        }
        QTRY_VERIFY(test::visibleItem(root, "salesRevenueChart"));
        if (scroll > 0) {
            auto *flickable
                = test::lastItemOfType(test::visibleItem(root, "salesContent"), "QQuickFlickable");
            QVERIFY(flickable);
            flickable->setProperty("contentY", scroll);
        }
        QTest::qWait(300);
        QPoint pointer(size.width() - 2, size.height() - 2); // nothing hovered
        if (tooltip) {
            QQuickItem *chart = test::visibleItem(root, "revenueChartView");
            QVERIFY(chart);
            // The chart's state knows where its points lie; hover the twentieth.
            auto *card = test::visibleItem(root, "salesRevenueChart");
            auto *chartState = card->property("chart").value<QObject *>();
            QVERIFY(chartState);
            QPointF at;
            QMetaObject::invokeMethod(chartState, "pointAt", Q_RETURN_ARG(QPointF, at), Q_ARG(int, 19));
            pointer = chart->mapToScene(at).toPoint();
            QTest::mouseMove(&view, pointer - QPoint(30, 0));
            QTest::mouseMove(&view, pointer);
            QTRY_VERIFY(test::visibleItem(root, "revenueTooltip"));
        } else {
            QTest::mouseMove(&view, pointer);
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(Sales|LabSales|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    // Last: from here on the report's fetch fails.
    void firstLoadFails()
    {
        m_demo.server().on("POST", QStringLiteral("/order/v1/sales-report/lab/lab_3f9a")).reply(500, {});
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/reports/sales"));
        QVERIFY(view.showExposed());
        QVERIFY(test::waitForItem(view.rootObject(), "salesError"));
        QVERIFY(test::waitForItem(view.rootObject(), "salesRetry"));
        QVERIFY(!test::visibleItem(view.rootObject(), "reportHeader"));
        QTest::mouseMove(&view, QPoint(1278, 798));
        QVERIFY(!test::saveScreenshotAtRest(view, QStringLiteral("sales_report_error.png")).isNull());
    }
};

QTEST_MAIN(SalesReportScreenshotTest)
#include "test_salesreport_screenshot.moc"
