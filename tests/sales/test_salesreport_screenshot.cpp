// Draws the demo lab's sales report on a real display, wide, narrow and in the dark theme (one
// with the chart's tooltip open), and keeps the pictures for people to look at.
#include "messagecapture.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Opens the sales report page once per row of report_data, in that row's look, and brings it into
// the state the row asks for: a period chosen, the page scrolled, a chart point hovered. It then
// takes the picture and fails if the QML files behind the page have warned. One window, signed in
// once, serves the whole run, and Qt Test calls the slots in the order they are declared. That
// order matters because firstLoadFails changes what the shared demo server answers.
class SalesReportScreenshotTest : public QObject {
    Q_OBJECT

    test::WindowDriver m_window;
    // The request path in firstLoadFails repeats this lab id. Both have to name the same lab, or
    // the failing reply would not be for the page that is opened.
    const QString m_report = QStringLiteral("/labs/lab_3f9a/reports/sales");

    QQuickItem *root() { return m_window.root(); }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // A QVERIFY that fails in initTestCase keeps Qt Test from running the test functions, so
        // they can rely on a signed-in window.
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void report_data()
    {
        // The values of each row below are streamed in this column order. String literals arrive
        // as QString, which is why they fit the QString columns.
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<bool>("tooltip");
        QTest::addColumn<QString>("file");
        const test::Look wide{"wide", QSize(1280, 900)};
        const test::Look narrow{"narrow", QSize(420, 900)};
        const test::Look dark{"dark", QSize(1280, 900), true};
        // An empty period leaves the page's own selection alone, and a scroll of 0 leaves the page
        // at its top.
        QTest::newRow("wide") << wide << "" << 0 << false << "sales_report_wide.png";
        QTest::newRow("wide, this year, tooltip")
            << wide << "This Year" << 250 << true << "sales_report_wide_tooltip.png";
        QTest::newRow("tablet") << test::Look{"tablet", QSize(820, 1000)} << "" << 0 << false
                                << "sales_report_tablet.png";
        QTest::newRow("narrow") << narrow << "" << 0 << false << "sales_report_narrow.png";
        QTest::newRow("narrow, scrolled")
            << narrow << "" << 700 << false << "sales_report_narrow_scrolled.png";
        QTest::newRow("dark") << dark << "This Year" << 0 << false << "sales_report_dark.png";
        QTest::newRow("dark, scrolled") << dark << "" << 500 << false << "sales_report_dark_scrolled.png";
    }

    void report()
    {
        QFETCH(test::Look, look);
        QFETCH(QString, period);
        QFETCH(int, scroll);
        QFETCH(bool, tooltip);
        QFETCH(QString, file);
        // Made before the page opens, so that warnings raised while it is being built are among
        // those checked at the end.
        test::MessageCapture capture;
        QVERIFY(m_window.goAnew(m_report, look));
        QVERIFY(m_window.item("salesContent"));
        if (!period.isEmpty()) {
            // The wait below looks the pill up by name on each try instead of keeping a pointer,
            // since the clicked item may already have been replaced. The first half of the
            // condition covers the moment when no such pill exists.
            QVERIFY(m_window.click("periodPill:" + period));
            // The pills are made anew with the new selection.
            QTRY_VERIFY(test::visibleItem(root(), "periodPill:" + period)
                && test::visibleItem(root(), "periodPill:" + period)->property("checked").toBool());
            // Otherwise the refresh layer could still be in the picture.
            QTRY_VERIFY(!test::visibleItem(root(), "refreshLayer"));
        }
        QTRY_VERIFY(test::visibleItem(root(), "salesRevenueChart"));
        if (scroll > 0) {
            // The report's own scroller (the period pills scroll too, sideways).
            auto *flickable
                = test::visibleItem(root(), "salesContent")->property("flickable").value<QQuickItem *>();
            QVERIFY(flickable);
            // Setting contentY jumps there without an animation, and Flickable does not clamp it,
            // so a row's scroll has to lie within the content. This comes before the hover because
            // it moves the chart within the window.
            flickable->setProperty("contentY", scroll);
        }
        QPoint pointer(look.size.width() - 2, look.size.height() - 2); // nothing hovered
        if (tooltip) {
            // The chart's state knows where its points lie, once it has settled; hover one two
            // thirds along.
            QQuickItem *chart = m_window.ready(m_window.item("revenueChartView"));
            QVERIFY(chart);
            auto *card = test::visibleItem(root(), "salesRevenueChart");
            auto *chartState = card->property("chart").value<QObject *>();
            QVERIFY(chartState);
            QPointF at;
            // Calls pointAt by name, so it must stay invokable with an int and return a QPointF.
            // Multiplying before dividing keeps the integer arithmetic useful: with 12 points, 12
            // * 2 / 3 gives index 8, whereas 2 / 3 on its own would be 0.
            QMetaObject::invokeMethod(chartState, "pointAt", Q_RETURN_ARG(QPointF, at),
                Q_ARG(int, chartState->property("count").toInt() * 2 / 3));
            // The point is in the chart's own coordinates, while the mouse events need the
            // window's.
            pointer = chart->mapToScene(at).toPoint();
            // Stopping 30 pixels to the left first makes the next event a real movement onto the
            // point.
            QTest::mouseMove(&m_window.view(), pointer - QPoint(30, 0));
            QTest::mouseMove(&m_window.view(), pointer);
            QTRY_VERIFY(test::visibleItem(root(), "revenueTooltip"));
        } else {
            QTest::mouseMove(&m_window.view(), pointer);
        }
        QVERIFY(m_window.shoot(file));
        // The tooltip goes before its page does, its lines without a warning.
        if (tooltip) {
            QTest::mouseMove(&m_window.view(), QPoint(look.size.width() - 2, look.size.height() - 2));
            QTRY_VERIFY(!test::visibleItem(root(), "revenueTooltip"));
        }
        // Read after the tooltip has gone, so its closing counts too. The slash ties the prefix to
        // the start of a file name: "/ReportHeader.qml" would match, "/RevenueChart.qml" would
        // not, and warnings from such other files are ignored.
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(Sales|LabSales|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    // Last: from here on the report's fetch fails.
    void firstLoadFails()
    {
        m_window.demo()
            .server()
            .on("POST", QStringLiteral("/order/v1/sales-report/lab/lab_3f9a"))
            .reply(500, {});
        QVERIFY(m_window.goAnew(m_report, test::Look{"wide", QSize(1280, 800)}));
        QVERIFY(m_window.item("salesError"));
        QVERIFY(m_window.item("salesRetry"));
        // Looked up once the error is showing, so this checks that the error stands in place of
        // the report and not above it.
        QVERIFY(!test::visibleItem(root(), "reportHeader"));
        QTest::mouseMove(&m_window.view(), QPoint(1278, 798));
        QVERIFY(m_window.shoot(QStringLiteral("sales_report_error.png")));
    }
};

HALVO_VIEW_TEST_MAIN(SalesReportScreenshotTest)
#include "test_salesreport_screenshot.moc"
