// Pictures of the Order Notifications and Appointment Slots panels against the demo world: wide
// and narrow, light and dark; an event chosen, and the first shift opened.

#include "settings/ordernotificationsettingsstate.h"

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Takes one picture per row of scene and look. A row opens the lab's settings page, clicks the
// card named by the scene and brings its panel to a loaded state before shooting, so that no
// picture shows a panel still loading. The window and its signed-in session are shared by the
// rows.
class OrderSettingsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        // The scene names are also the card titles: pictures() appends them to "settingsCard:" to
        // find the card.
        test::addLookRows(
            {"Order Notifications", "Appointment Slots"}, test::standardLooks(QSize(1280, 900)));
    }

    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId), look));
        QVERIFY(m_window.item("LabSettingsScreen"));
        QVERIFY(m_window.click("settingsCard:" + scene));
        QVERIFY(m_window.item("settingsDialog"));
        QString stem;
        if (scene == u"Order Notifications") {
            stem = QStringLiteral("settings_notifications_");
            QQuickItem *panel = m_window.item("OrderNotificationSettings");
            QVERIFY(panel);
            // The event is chosen through the panel's state, not by clicks, so no drop-down popup
            // can end up in the picture.
            auto *state = panel->findChild<OrderNotificationSettingsState *>();
            QVERIFY(state);
            // selectEvent() takes an index into the loaded events, so they must have arrived
            // first.
            QTRY_VERIFY_WITH_TIMEOUT(state->canChooseEvent(), 10000);
            state->selectEvent(0);
            QVERIFY(m_window.item("notificationTabs"));
        } else {
            stem = QStringLiteral("settings_slots_");
            QQuickItem *shift = m_window.item("appointmentShift:Morning");
            QVERIFY(shift);
            QVERIFY(m_window.click("expansionTileHeader", shift));
            QVERIFY(m_window.item("appointmentSlot:slot_3f9a_0700"));
        }
        QVERIFY(m_window.shoot(stem + look.name + ".png"));
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderSettingsScreenshotTest)
#include "test_ordersettings_screenshot.moc"
