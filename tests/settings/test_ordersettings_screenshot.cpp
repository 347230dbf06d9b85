// Pictures of the Order Notifications and Appointment Slots panels against the demo world: wide
// and narrow, light and dark; an event chosen, and the first shift opened.

#include "settings/ordernotificationsettingsstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderSettingsScreenshotTest : public QObject {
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
        for (const QString &card :
            {QStringLiteral("Order Notifications"), QStringLiteral("Appointment Slots")}) {
            const QString stem = card == u"Order Notifications" ? QStringLiteral("settings_notifications_")
                                                                : QStringLiteral("settings_slots_");
            QTest::newRow(qPrintable(card + " wide light"))
                << QSize(1280, 900) << 0 << card << stem + "wide_light.png";
            QTest::newRow(qPrintable(card + " wide dark"))
                << QSize(1280, 900) << 1 << card << stem + "wide_dark.png";
            QTest::newRow(qPrintable(card + " narrow light"))
                << QSize(480, 800) << 0 << card << stem + "narrow_light.png";
        }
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
        QQuickItem *item = test::waitForItem(root, "settingsCard:" + card);
        QVERIFY(item);
        test::clickItem(view, item);
        QVERIFY(test::waitForItem(root, "settingsDialog"));
        if (card == u"Order Notifications") {
            QQuickItem *panel = test::waitForItem(root, "OrderNotificationSettings", 10000);
            QVERIFY(panel);
            auto *state = panel->findChild<OrderNotificationSettingsState *>();
            QVERIFY(state);
            QTRY_VERIFY_WITH_TIMEOUT(state->canChooseEvent(), 10000);
            state->selectEvent(0);
            QVERIFY(test::waitForItem(root, "notificationTabs", 10000));
        } else {
            QQuickItem *shift = test::waitForItem(root, "appointmentShift:Morning", 10000);
            QVERIFY(shift);
            test::clickItem(view, test::visibleItem(shift, "expansionTileHeader"));
            QVERIFY(test::waitForItem(root, "appointmentSlot:slot_3f9a_0700"));
        }
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }

private:
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
};

QTEST_MAIN(OrderSettingsScreenshotTest)
#include "test_ordersettings_screenshot.moc"
