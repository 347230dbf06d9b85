// Pictures of the address picker against the demo world: wide and narrow in both themes with a
// point and its address, the suggestions of a search, and the loading view.

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "pageprobe.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class AddressPickerScreenshotTest : public QObject {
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
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << QSize(1280, 800) << theme << "point"
                                                      << "addresspicker_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(420, 800) << theme << "point"
                                                        << "addresspicker_narrow_" + name + ".png";
        }
        QTest::newRow("suggestions light") << QSize(1280, 800) << 0 << "search"
                                           << "addresspicker_suggestions_light.png";
        QTest::newRow("suggestions narrow dark") << QSize(420, 800) << 1 << "search"
                                                 << "addresspicker_suggestions_narrow_dark.png";
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, scene);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere"));
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        QVERIFY(view.showExposed());
        QVERIFY(view.activate());
        Router::instance()->go(QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "ordersList", 15000));
        m_pushing = Router::instance()->pushPage(QStringLiteral("AddressPickerScreen"),
            {{QStringLiteral("initialLatitude"), 12.9719}, {QStringLiteral("initialLongitude"), 77.6412}});
        QVERIFY(test::waitForItem(root, "AddressPickerScreen", 10000));
        QQuickItem *address = test::waitForItem(root, "pickerAddress");
        QTRY_VERIFY_WITH_TIMEOUT(
            address->property("text").toString().startsWith(QLatin1String("214, 100 Feet")), 10000);
        QQuickItem *map = test::waitForItem(root, "pickerMap", 10000);
        QVERIFY(map);
        QCOMPARE(test::waitForPage(map, "return window.__fakeMaps ? __fakeMaps.markers.length : 0", "1"),
            QStringLiteral("1"));
        if (scene == u"search") {
            QVERIFY(
                test::typeInto(view, test::visibleItem(root, "pickerSearchField"), QStringLiteral("Road")));
            QVERIFY(test::waitForItem(root, "pickerSuggestion2", 10000));
        }
        QVERIFY(!test::saveScreenshot(view, file, 1200).isNull());
        Router::instance()->pop();
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session{test::LoopbackOptions{
        .environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws\nGOOGLE_MAP_API_KEY=demo-maps-key\n"
                       "PICKER_MAP_ID=demo-picker-map\nMAPS_SCRIPT_URL=http://127.0.0.1:"
            + QString::number(m_demo.port())
            + "/maps/api/js\nMAPS_WEB_SERVICE_URL=http://127.0.0.1:" + QString::number(m_demo.port())}};
    QCoro::Task<std::optional<QVariant>> m_pushing;
};

HALVO_WEB_VIEW_TEST_MAIN(AddressPickerScreenshotTest)
#include "test_addresspicker_screenshot.moc"
