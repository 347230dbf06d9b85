// Pictures of the lab settings page against the demo world: wide and narrow, light and dark, and
// the Departments and Order Configuration panels open in the settings dialog.

#include "settings/labsettingsscreenstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SettingsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::useDemoSession(m_session, m_demo);
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("file");
        for (int theme : {0, 1}) {
            const QString name = theme ? QStringLiteral("dark") : QStringLiteral("light");
            QTest::newRow(qPrintable("wide " + name)) << QSize(1280, 800) << theme << ""
                                                      << "settings_wide_" + name + ".png";
            QTest::newRow(qPrintable("narrow " + name)) << QSize(480, 800) << theme << ""
                                                        << "settings_narrow_" + name + ".png";
            QTest::newRow(qPrintable("departments " + name)) << QSize(1280, 900) << theme << "Departments"
                                                             << "settings_departments_" + name + ".png";
            QTest::newRow(qPrintable("order configuration " + name))
                << QSize(1280, 900) << theme << "Order Configuration"
                << "settings_order_configuration_" + name + ".png";
        }
        QTest::newRow("departments narrow") << QSize(480, 800) << 0 << "Departments"
                                            << "settings_departments_narrow_light.png";
        QTest::newRow("order configuration narrow") << QSize(480, 800) << 0 << "Order Configuration"
                                                    << "settings_order_configuration_narrow_light.png";
        QTest::newRow("holidays") << QSize(1280, 800) << 0 << "Holidays"
                                  << "settings_holidays_light.png";
    }

    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, card);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        Router::instance()->go(QStringLiteral("/nowhere")); // a fresh shell for every picture
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId));
        QVERIFY(view.showExposed());
        QQuickItem *root = view.contentItem();
        QVERIFY(test::waitForItem(root, "LabSettingsScreen", 10000));
        QTRY_COMPARE(test::visibleItems(root, "settingsCardTitle").size(), 10);
        if (!card.isEmpty()) {
            auto *state = test::visibleItem(root, "LabSettingsScreen")->findChild<LabSettingsScreenState *>();
            QVERIFY(state);
            QTRY_VERIFY_WITH_TIMEOUT(state->hasLab(), 10000);
            QQuickItem *item = test::waitForItem(root, "settingsCard:" + card);
            QVERIFY(item);
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
            QVERIFY(test::waitForItem(root, "settingsDialog"));
            if (card == u"Departments")
                QVERIFY(test::waitForItem(root, "departmentTile:PATHOLOGY", 10000));
            else if (card == u"Order Configuration")
                QVERIFY(test::waitForItem(root, "orderConfigCards", 10000));
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(SettingsScreenshotTest)
#include "test_settings_screenshot.moc"
