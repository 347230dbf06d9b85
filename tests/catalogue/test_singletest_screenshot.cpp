// Pictures of the demo lab's CT scan on the single test page: the mapping tab wide and narrow,
// light and dark, the overview with its details and the analytics tab; the blood count's
// parameters; the error view of a failed load.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Saves pictures of the single test page from the demo backend, one for each data row. A row sets
// the look first, then opens the page afresh and waits for the items that show it is ready before
// shooting. The failed load is made by an intercept on the demo server, which cleanup removes
// again after each row. Both tests share one window, so the look, the location and the intercept
// are state that passes from row to row unless it is set anew.
class SingleTestScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup()
    {
        // An empty handler takes out the one set by failedLoad(); without this, later loads of
        // tst_119 would go on failing.
        m_window.demo().server().intercept({});
        m_window.closePopups();
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("testId");
        const QSize wide(1280, 800);
        const QSize narrow(480, 800);
        // The mapping rows take their row name and file name from the look: one named wide_light
        // gives singletest_wide_light.png.
        for (const test::Look &look : test::lightAndDarkLooks(wide, narrow))
            QTest::newRow(qPrintable(look.name)) << "Mapping" << look << "singletest_" + look.name + ".png"
                                                 << "tst_119";
        // From here on the file names also carry the tab, so a look used for the mapping pictures
        // does not overwrite them. The third value of a look is given only for the dark ones.
        QTest::newRow("overview wide light")
            << "Overview" << test::Look{"wide_light", wide} << "singletest_overview_wide_light.png"
            << "tst_119";
        QTest::newRow("overview narrow dark")
            << "Overview" << test::Look{"narrow_dark", narrow, true} << "singletest_overview_narrow_dark.png"
            << "tst_119";
        // The parameters are taken from another test, tst_101, which is why the test's id is a
        // column of its own.
        QTest::newRow("parameters wide light")
            << "Parameters" << test::Look{"wide_light", wide} << "singletest_parameters_wide_light.png"
            << "tst_101";
        QTest::newRow("parameters narrow dark") << "Parameters" << test::Look{"narrow_dark", narrow, true}
                                                << "singletest_parameters_narrow_dark.png"
                                                << "tst_101";
        QTest::newRow("analytics wide dark")
            << "Analytics" << test::Look{"wide_dark", wide, true} << "singletest_analytics_wide_dark.png"
            << "tst_119";
        QTest::newRow("analytics narrow light")
            << "Analytics" << test::Look{"narrow_light", narrow} << "singletest_analytics_narrow_light.png"
            << "tst_119";
    }

    void pictures()
    {
        QFETCH(QString, tab);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QFETCH(QString, testId);
        // The look comes before the navigation, so the page is opened with the size and colours it
        // will be shot in.
        QVERIFY(m_window.useLook(look));
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/%1/tests/%2").arg(test::DemoBackend::account().labId, testId)));
        // Header and price appear with the loaded test; waiting for both keeps a loading page out
        // of the picture.
        QVERIFY(m_window.item("testHeader"));
        QVERIFY(m_window.item("testPricePillPrice"));
        QVERIFY(m_window.click(QStringLiteral("testTabButton:") + tab));
        // The click alone does not prove the change of tab; the button has to report itself
        // checked before the picture is taken.
        QTRY_VERIFY(m_window.item(QStringLiteral("testTabButton:") + tab)->property("checked").toBool());
        // The analytics arrive after a wait of their own, later than the tab's selection, so this
        // tab needs one more item to wait for.
        if (tab == u"Analytics")
            QVERIFY(m_window.item("analyticsContent"));
        QVERIFY(m_window.shoot(file));
    }

    // The test could not be loaded: the error view with "Try again".
    void failedLoad_data()
    {
        QTest::addColumn<test::Look>("look");
        for (const test::Look &look : test::standardLooks())
            QTest::newRow(qPrintable(look.name)) << look;
    }
    void failedLoad()
    {
        QFETCH(test::Look, look);
        QVERIFY(m_window.useLook(look));
        // Set before the page is opened, because opening it sends the request. The handler
        // captures nothing, so it can stay installed after this function returns, until cleanup
        // removes it.
        m_window.demo().server().intercept([](const test::RecordedRequest &request, test::FakeRoute &route) {
            // Returning false leaves a request to its usual answer. Only the GET for this one test
            // fails; the rest of the window still gets its data.
            if (request.method != "GET" || !request.path.endsWith(QStringLiteral("/tst_119")))
                return false;
            route.reply(500, {{"success", false}, {"message", "Service unavailable"}});
            return true;
        });
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/%1/tests/tst_119").arg(test::DemoBackend::account().labId)));
        // The error view gets up to ten seconds to appear, as it depends on the failed answer
        // coming back first.
        QVERIFY(m_window.item("testFailed", nullptr, 10000));
        QVERIFY(m_window.shoot("singletest_failed_" + look.name + ".png"));
    }

private:
    test::WindowDriver m_window;
};

QTEST_MAIN(SingleTestScreenshotTest)
#include "test_singletest_screenshot.moc"
