// The Order Notifications and Appointment Slots panels in the real window against the demo
// world: choose an event, switch a notification on and save (the message, the server's positions
// after the reload and on a new opening); open a shift, close a slot and save.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

const QString kPhlebotomist = QStringLiteral("notification:ntf_3f9a_order_placed_whatsapp_phlebotomist");
const QString kLockedSms = QStringLiteral("notification:ntf_3f9a_order_placed_sms_patient");
const QString kSevenAm = QStringLiteral("appointmentSlot:slot_3f9a_0700");

} // namespace

class OrderSettingsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void signInAndOpenSettings()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root(), "passwordInput"), account.password));
        click("signIn");
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        const QString settings = QStringLiteral("/labs/%1/settings").arg(account.labId);
        QVERIFY(test::waitForItem(root(), "railItem:" + settings, 10000));
        QTest::qWait(300);
        click("railItem:" + settings);
        QTRY_COMPARE(Router::instance()->currentLocation(), settings);
        QTRY_COMPARE(test::visibleItems(root(), "settingsCardTitle").size(), 10);
    }

    void switchANotificationAndSave()
    {
        test::MessageCapture capture;
        openCard("Order Notifications");
        QVERIFY(test::waitForItem(root(), "OrderNotificationSettings"));
        QVERIFY(test::waitForItem(root(), "notificationNoEvent", 10000));
        QVERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        chooseEvent("Order Placed");
        QVERIFY(test::waitForItem(root(), "notificationTabs", 10000));
        QVERIFY(test::visibleItem(root(), "notificationTab:WhatsApp"));
        QVERIFY(test::visibleItem(root(), "notificationTab:In-App"));

        QCOMPARE(switchOf(kPhlebotomist)->property("checked").toBool(), false);
        clickItem(switchOf(kPhlebotomist));
        QTRY_COMPARE(switchOf(kPhlebotomist)->property("checked").toBool(), true);
        QTRY_COMPARE(text("settingsSaveText"), QStringLiteral("Save Changes (1)"));

        // A locked switch of another channel says so and does not move.
        QQuickItem *sms = test::visibleItem(root(), "notificationTab:SMS");
        QVERIFY(sms);
        QTest::qWait(200); // the bar's layout after the toggle
        clickItem(sms);
        QTRY_VERIFY(sms->property("checked").toBool());
        QQuickItem *locked = test::waitForItem(root(), kLockedSms);
        QVERIFY(locked);
        QVERIFY(test::visibleItem(locked, "notificationDisabled"));
        QQuickItem *lockedSwitch = test::visibleItem(locked, "notificationSwitch");
        QVERIFY(!lockedSwitch->isEnabled());
        clickItem(lockedSwitch);
        QCOMPARE(text("settingsSaveText"), QStringLiteral("Save Changes (1)"));

        clickSave(test::visibleItem(root(), "OrderNotificationSettings"));
        QQuickItem *toast = test::waitForItem(root(), "toastMessage", 10000);
        QVERIFY(toast);
        QTRY_COMPARE(
            toast->property("text").toString(), QStringLiteral("Notification settings updated successfully"));
        QTRY_VERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        // Reloaded with the first tab selected and the server's position.
        QTRY_VERIFY(test::visibleItem(root(), kPhlebotomist));
        QCOMPARE(switchOf(kPhlebotomist)->property("checked").toBool(), true);
        closeDialog();

        openCard("Order Notifications");
        QVERIFY(test::waitForItem(root(), "notificationNoEvent", 10000));
        chooseEvent("Order Placed");
        QVERIFY(test::waitForItem(root(), kPhlebotomist, 10000));
        QCOMPARE(switchOf(kPhlebotomist)->property("checked").toBool(), true);
        closeDialog();
        checkNoWarnings(capture);
    }

    void closeASlotAndSave()
    {
        test::MessageCapture capture;
        openCard("Appointment Slots");
        QQuickItem *morning = test::waitForItem(root(), "appointmentShift:Morning", 10000);
        QVERIFY(morning);
        QVERIFY(!test::visibleItem(root(), kSevenAm)); // shifts start closed
        clickItem(test::visibleItem(morning, "expansionTileHeader"));
        QQuickItem *slot = test::waitForItem(root(), kSevenAm);
        QVERIFY(slot);
        QCOMPARE(text(slot, "appointmentSlotTimes"), QStringLiteral("07:00 - 08:00"));
        QCOMPARE(text(slot, "appointmentSlotPill"), QStringLiteral("Available"));
        QTRY_VERIFY(test::visibleItem(slot, "appointmentSlotFee")); // the lab allows fees
        QCOMPARE(text(slot, "appointmentSlotFee"), QStringLiteral("49.0"));

        QTest::qWait(200); // the list's layout after opening
        clickItem(test::visibleItem(slot, "appointmentSlotSwitch"));
        QTRY_COMPARE(text(slot, "appointmentSlotPill"), QStringLiteral("Unavailable"));
        QTRY_COMPARE(text("settingsSaveText"), QStringLiteral("Save Changes (1)"));
        clickSave(test::visibleItem(root(), "LabAppointmentSlotSettings"));
        QQuickItem *toast = test::waitForItem(root(), "toastMessage", 10000);
        QVERIFY(toast);
        QTRY_COMPARE(toast->property("text").toString(), QStringLiteral("Slots updated successfully"));
        QTRY_VERIFY(!test::visibleItem(root(), "settingsSaveBar"));
        // Reloaded: the shifts closed again.
        QTRY_VERIFY(test::visibleItem(root(), "appointmentShift:Morning"));
        QVERIFY(!test::visibleItem(root(), kSevenAm));
        closeDialog();

        openCard("Appointment Slots");
        morning = test::waitForItem(root(), "appointmentShift:Morning", 10000);
        QVERIFY(morning);
        clickItem(test::visibleItem(morning, "expansionTileHeader"));
        slot = test::waitForItem(root(), kSevenAm);
        QVERIFY(slot);
        QCOMPARE(text(slot, "appointmentSlotPill"), QStringLiteral("Unavailable"));
        closeDialog();
        checkNoWarnings(capture);
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    // The demo world has no real-time endpoint: its reconnection warnings are expected.
    static void checkNoWarnings(const test::MessageCapture &capture)
    {
        QStringList warnings = capture.warnings();
        warnings.removeIf([](const QString &line) {
            return line.contains(QStringLiteral("STOMP"));
        });
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    QQuickItem *switchOf(const QString &row)
    {
        QQuickItem *item = test::visibleItem(root(), row);
        return item ? test::visibleItem(item, "notificationSwitch") : nullptr;
    }

    // Opens the event drop-down and clicks the item with this label.
    void chooseEvent(const QString &label)
    {
        click("notificationEvent");
        QQuickItem *choice = nullptr;
        const auto found = [&] {
            for (QQuickItem *item : test::itemTree(root()))
                if (item->inherits("QQuickAbstractButton") && item->isVisible()
                    && item->property("text").toString() == label)
                    choice = item;
            return choice != nullptr;
        };
        QTRY_VERIFY(found());
        QTest::qWait(300); // the popup's opening transition
        clickItem(choice);
        QTRY_COMPARE(text("notificationEvent", "displayText"), label);
    }

    void openCard(const QString &title)
    {
        QQuickItem *card = test::waitForItem(root(), "settingsCard:" + title);
        QVERIFY2(card, qPrintable(title));
        clickItem(card);
        QVERIFY(test::waitForItem(root(), "settingsDialog"));
        QTRY_COMPARE(text("settingsDialogTitle"), title);
        QTest::qWait(300); // the dialog's opening transition
    }

    void closeDialog()
    {
        click("settingsDialogClose");
        QTRY_VERIFY(!test::visibleItem(root(), "settingsDialog"));
    }

    QString text(const QString &name, const char *property = "text")
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property(property).toString() : QString();
    }

    QString text(QQuickItem *within, const QString &name)
    {
        QQuickItem *item = test::visibleItem(within, name);
        return item ? item->property("text").toString() : QString();
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        clickItem(item);
    }

    // Clicks the panel's save button once the bar has come and the panel has laid it out at its foot.
    void clickSave(QQuickItem *panel)
    {
        QVERIFY(panel);
        QQuickItem *bar = test::waitForItem(panel, "settingsSaveBar");
        QVERIFY(bar);
        const auto placed = [&] {
            const QPointF foot = bar->mapToItem(panel, QPointF(0, bar->height()));
            return bar->height() > 0 && qAbs(foot.y() - panel->height()) < 1;
        };
        QTRY_VERIFY(placed());
        clickItem(test::visibleItem(bar, "settingsSaveButton"));
    }

    void clickItem(QQuickItem *item)
    {
        QVERIFY(item);
        test::clickItem(m_view, item);
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

QTEST_MAIN(OrderSettingsFlowTest)
#include "test_ordersettings_flow.moc"
