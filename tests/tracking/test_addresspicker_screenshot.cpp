// Pictures of the address picker against the demo world: wide and narrow in both themes with a
// point and its address, the suggestions of a search, and the loading view.

#include "mapswindow.h"
#include "pageprobe.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Takes one picture of the address picker per data row. A row names a look, a scene and a file;
// the case applies the look, pushes the picker with a fixed point, waits for its address and its
// map marker, types a search if the scene asks for one, and then shoots. The picker is popped
// after each row, so the next push starts again from the lab's orders page that was opened once at
// the start.
class AddressPickerScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start(QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId)));
    }

    void pictures_data()
    {
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("file");
        const QSize wide(1280, 800);
        const QSize narrow(420, 800);
        // Two themes at two widths give four "point" rows; the two "search" rows below bring the
        // total to six pictures.
        for (bool dark : {false, true}) {
            const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << test::Look{name, wide, dark} << "point"
                                                      << "addresspicker_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << test::Look{name, narrow, dark} << "point"
                                                        << "addresspicker_narrow_" + name + ".png";
        }
        QTest::newRow("suggestions light") << test::Look{"light", wide, false} << "search"
                                           << "addresspicker_suggestions_light.png";
        QTest::newRow("suggestions narrow dark") << test::Look{"dark", narrow, true} << "search"
                                                 << "addresspicker_suggestions_narrow_dark.png";
    }

    void pictures()
    {
        QFETCH(test::Look, look);
        QFETCH(QString, scene);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        m_pushing = Router::instance()->pushPage(QStringLiteral("AddressPickerScreen"),
            {{QStringLiteral("initialLatitude"), 12.9719}, {QStringLiteral("initialLongitude"), 77.6412}});
        QVERIFY(m_window.item(QStringLiteral("AddressPickerScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window.text(QStringLiteral("pickerAddress")).startsWith(QLatin1String("214, 100 Feet")), 10000);
        QQuickItem *map = m_window.item(QStringLiteral("pickerMap"));
        QVERIFY(map);
        // The expression answers 0 while the page has no fake maps yet, so the wait covers the
        // loading of the page as well as the marker.
        QCOMPARE(test::waitForPage(map, "return window.__fakeMaps ? __fakeMaps.markers.length : 0", "1"),
            QStringLiteral("1"));
        if (scene == u"search") {
            QVERIFY(m_window.type(QStringLiteral("pickerSearchField"), QStringLiteral("Road")));
            // Suggestions are numbered from 0, so this one appears only with a third match.
            QVERIFY(m_window.item(QStringLiteral("pickerSuggestion2")));
        }
        QVERIFY(m_window.shoot(file, 400));
    }

    void cleanup()
    {
        // A row that failed before its push has no picker to pop, hence the check.
        if (test::visibleItem(m_window.root(), QStringLiteral("AddressPickerScreen")))
            Router::instance()->pop();
        QTRY_VERIFY_WITH_TIMEOUT(
            !test::visibleItem(m_window.root(), QStringLiteral("AddressPickerScreen")), 10000);
    }

private:
    test::WindowDriver m_window{
        QSize(1280, 800), test::demoMaps(QStringLiteral("PICKER_MAP_ID=demo-picker-map"))};
    // Nothing awaits the answer. The task is a member so that it outlives pictures() and is still
    // held when cleanup() pops the page.
    QCoro::Task<std::optional<QVariant>> m_pushing;
};

HALVO_WEB_VIEW_TEST_MAIN(AddressPickerScreenshotTest)
#include "test_addresspicker_screenshot.moc"
