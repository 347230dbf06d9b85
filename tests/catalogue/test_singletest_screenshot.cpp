// Pictures of the demo lab's CT scan on the single test page: the mapping tab wide and narrow,
// light and dark, the overview with its details and the analytics tab.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SingleTestScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        const QSize wide(1280, 800);
        const QSize narrow(480, 800);
        for (const test::Look &look : test::lightAndDarkLooks(wide, narrow))
            QTest::newRow(qPrintable(look.name)) << "Mapping" << look << "singletest_" + look.name + ".png";
        QTest::newRow("overview wide light")
            << "Overview" << test::Look{"wide_light", wide} << "singletest_overview_wide_light.png";
        QTest::newRow("overview narrow dark")
            << "Overview" << test::Look{"narrow_dark", narrow, true} << "singletest_overview_narrow_dark.png";
        QTest::newRow("analytics wide dark")
            << "Analytics" << test::Look{"wide_dark", wide, true} << "singletest_analytics_wide_dark.png";
        QTest::newRow("analytics narrow light")
            << "Analytics" << test::Look{"narrow_light", narrow} << "singletest_analytics_narrow_light.png";
    }

    void pictures()
    {
        QFETCH(QString, tab);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/%1/tests/tst_119").arg(test::DemoBackend::account().labId)));
        QVERIFY(m_window.item("testHeader"));
        QVERIFY(m_window.item("testPricePillPrice"));
        QVERIFY(m_window.click(QStringLiteral("testTabButton:") + tab));
        if (tab == u"Analytics")
            QVERIFY(m_window.item("analyticsContent"));
        QVERIFY(m_window.shoot(file));
    }

private:
    test::WindowDriver m_window;
};

QTEST_MAIN(SingleTestScreenshotTest)
#include "test_singletest_screenshot.moc"
