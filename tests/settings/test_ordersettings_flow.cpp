// The Order Notifications and Appointment Slots panels in the real window against the demo
// world: choose an event, switch a notification on and save (the message, the server's positions
// after the reload and on a new opening); open a shift, close a slot and save.

#include "shell/routing/router.h"

#include "settingsdialog.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

// Object names of single rows, made of the kind of row and the record's id in the demo world. The
// tests rely on the state of these records there: the first off, the second locked, the slot
// available.
const QString kPhlebotomist = QStringLiteral("notification:ntf_3f9a_order_placed_whatsapp_phlebotomist");
const QString kLockedSms = QStringLiteral("notification:ntf_3f9a_order_placed_sms_patient");
const QString kSevenAm = QStringLiteral("appointmentSlot:slot_3f9a_0700");

} // namespace

// Both tests drive one window, started once, and find items by object name. init() opens the
// settings and cleanup() closes what is left open. What a test saves stays in the demo world for
// the rest of the run, so each test works on a record of its own, and a new test should not count
// on the initial state of these.
class OrderSettingsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    // Runs before each test. If the settings do not open, Qt Test skips the test function instead
    // of running it against the wrong page.
    void init() { QVERIFY(test::openSettingsFromRail(m_window)); }

    // Runs after a failed test as well, when a check has returned early and left the dialog open.
    void cleanup() { m_window.closePopups(); }

    void switchANotificationAndSave()
    {
        // Installed before the first click, so that the check at the end covers warnings from the
        // whole flow, closing and reopening included.
        test::MessageCapture capture;
        QVERIFY(test::openSettingsCard(m_window, "Order Notifications"));
        QVERIFY(test::waitForItem(root(), "OrderNotificationSettings"));
        QVERIFY(test::waitForItem(root(), "notificationNoEvent", 10000));
        QVERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        chooseEvent("Order Placed");
        QVERIFY(test::waitForItem(root(), "notificationTabs", 10000));
        QVERIFY(test::visibleItem(root(), "notificationTab:WhatsApp"));
        QVERIFY(test::visibleItem(root(), "notificationTab:In-App"));

        // The test needs the switch to start off; otherwise the click would turn it off and the
        // later checks for on would fail.
        QCOMPARE(switchOf(kPhlebotomist)->property("checked").toBool(), false);
        QVERIFY(m_window.click(switchOf(kPhlebotomist)));
        QTRY_COMPARE(switchOf(kPhlebotomist)->property("checked").toBool(), true);
        QTRY_COMPARE(text("settingsSaveText"), QStringLiteral("Save Changes (1)"));

        // A locked switch of another channel says so and does not move.
        QQuickItem *sms = test::visibleItem(root(), "notificationTab:SMS");
        QVERIFY(sms);
        QVERIFY(m_window.click(sms));
        // The tab must be the current one before its rows are looked for, since visible items are
        // searched.
        QTRY_VERIFY(sms->property("checked").toBool());
        QQuickItem *locked = test::waitForItem(root(), kLockedSms);
        QVERIFY(locked);
        QVERIFY(test::visibleItem(locked, "notificationDisabled"));
        QQuickItem *lockedSwitch = test::visibleItem(locked, "notificationSwitch");
        QVERIFY(!lockedSwitch->isEnabled());
        test::clickItem(m_window.view(), lockedSwitch); // refused: the count stays
        // Still the one change from the phlebotomist switch. A click that got through the locked
        // one would make it (2).
        QCOMPARE(text("settingsSaveText"), QStringLiteral("Save Changes (1)"));

        QVERIFY(test::clickSettingsSave(m_window, test::visibleItem(root(), "OrderNotificationSettings")));
        QQuickItem *toast = test::waitForItem(root(), "toastMessage", 10000);
        QVERIFY(toast);
        QTRY_COMPARE(
            toast->property("text").toString(), QStringLiteral("Notification settings updated successfully"));
        QTRY_VERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        // Reloaded with the first tab selected and the server's position.
        QTRY_VERIFY(test::visibleItem(root(), kPhlebotomist));
        QCOMPARE(switchOf(kPhlebotomist)->property("checked").toBool(), true);
        QVERIFY(test::closeSettingsDialog(m_window));

        // A second opening starts with no event chosen, so the position has to come from the demo
        // world again and not from what the panel remembered. This is what shows that the save was
        // stored.
        QVERIFY(test::openSettingsCard(m_window, "Order Notifications"));
        QVERIFY(test::waitForItem(root(), "notificationNoEvent", 10000));
        chooseEvent("Order Placed");
        QVERIFY(test::waitForItem(root(), kPhlebotomist, 10000));
        QCOMPARE(switchOf(kPhlebotomist)->property("checked").toBool(), true);
        QVERIFY(test::closeSettingsDialog(m_window));
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void closeASlotAndSave()
    {
        test::MessageCapture capture;
        QVERIFY(test::openSettingsCard(m_window, "Appointment Slots"));
        QQuickItem *morning = test::waitForItem(root(), "appointmentShift:Morning", 10000);
        QVERIFY(morning);
        QVERIFY(!test::visibleItem(root(), kSevenAm)); // shifts start closed
        // The slots become visible once the shift is opened, so the header is clicked before the
        // slot is looked up.
        QVERIFY(m_window.click(test::visibleItem(morning, "expansionTileHeader")));
        QQuickItem *slot = test::waitForItem(root(), kSevenAm);
        QVERIFY(slot);
        QCOMPARE(text(slot, "appointmentSlotTimes"), QStringLiteral("07:00 - 08:00"));
        QCOMPARE(text(slot, "appointmentSlotPill"), QStringLiteral("Available"));
        QTRY_VERIFY(test::visibleItem(slot, "appointmentSlotFee")); // the lab allows fees
        QCOMPARE(text(slot, "appointmentSlotFee"), QStringLiteral("49.0"));

        QVERIFY(m_window.click(test::visibleItem(slot, "appointmentSlotSwitch")));
        // The pill's text follows the switch at once, before the save. The wait lets the bindings
        // and the save bar catch up with the click.
        QTRY_COMPARE(text(slot, "appointmentSlotPill"), QStringLiteral("Unavailable"));
        QTRY_COMPARE(text("settingsSaveText"), QStringLiteral("Save Changes (1)"));
        QVERIFY(test::clickSettingsSave(m_window, test::visibleItem(root(), "LabAppointmentSlotSettings")));
        QQuickItem *toast = test::waitForItem(root(), "toastMessage", 10000);
        QVERIFY(toast);
        QTRY_COMPARE(toast->property("text").toString(), QStringLiteral("Slots updated successfully"));
        QTRY_VERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        // Reloaded: the shifts closed again.
        QTRY_VERIFY(test::visibleItem(root(), "appointmentShift:Morning"));
        QVERIFY(!test::visibleItem(root(), kSevenAm));
        QVERIFY(test::closeSettingsDialog(m_window));

        QVERIFY(test::openSettingsCard(m_window, "Appointment Slots"));
        // Shift and slot are looked up anew, because the earlier pointers belong to the dialog
        // that was closed.
        morning = test::waitForItem(root(), "appointmentShift:Morning", 10000);
        QVERIFY(morning);
        QVERIFY(m_window.click(test::visibleItem(morning, "expansionTileHeader")));
        slot = test::waitForItem(root(), kSevenAm);
        QVERIFY(slot);
        // Read from a fresh load, so Unavailable here means that the saved slot was stored.
        QCOMPARE(text(slot, "appointmentSlotPill"), QStringLiteral("Unavailable"));
        QVERIFY(test::closeSettingsDialog(m_window));
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

private:
    QQuickItem *root() { return m_window.root(); }

    // Searches again on each call instead of keeping a pointer, since a reload may replace the
    // row's items. Returns null when the row or its switch is not visible, for instance while
    // another tab is shown.
    QQuickItem *switchOf(const QString &row)
    {
        QQuickItem *item = test::visibleItem(root(), row);
        return item ? test::visibleItem(item, "notificationSwitch") : nullptr;
    }

    // Opens the event drop-down and clicks the item with this label.
    void chooseEvent(const QString &label)
    {
        QVERIFY(m_window.click("notificationEvent"));
        QQuickItem *choice = nullptr;
        // Searches the tree from the root, because the popup's items do not lie inside the
        // drop-down. Asking for a visible button with this text leaves out the drop-down itself,
        // which is no button. The loop does not stop at a match, so the last one in tree order is
        // taken.
        const auto found = [&] {
            for (QQuickItem *item : test::itemTree(root()))
                if (item->inherits("QQuickAbstractButton") && item->isVisible()
                    && item->property("text").toString() == label)
                    choice = item;
            return choice != nullptr;
        };
        QTRY_VERIFY(found());
        QVERIFY(m_window.click(choice)); // once the popup has opened
        // Returns once the drop-down shows the label, so callers can go on to wait for the
        // channels of this event.
        QTRY_COMPARE(text("notificationEvent", "displayText"), label);
    }

    // Gives an empty string when the item is not visible, so a comparison fails with a readable
    // message instead of following a null pointer. The drop-down is read through displayText,
    // other items through text.
    QString text(const QString &name, const char *property = "text")
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property(property).toString() : QString();
    }

    // Searches within one item, needed where names repeat, such as the pill that belongs to a
    // slot.
    QString text(QQuickItem *within, const QString &name) { return m_window.text(name, within); }

    test::WindowDriver m_window;
};

QTEST_MAIN(OrderSettingsFlowTest)
#include "test_ordersettings_flow.moc"
