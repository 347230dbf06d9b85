// The Holidays panel and the availability card in the real window against the demo world: tick
// a weekday and save, add a range through both date pickers and the confirmation and see it
// listed; on the lab page set a preset status and see the card change.

#include "settings/labholidaysettingsstate.h"

#include "settingsdialog.h"
#include "windowdriver.h"

#include <QDate>
#include <QPointer>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Clicks through the holiday and availability features in one real window, which is started once
// and shared by the tests. Before each test init() opens the settings, and cleanup() closes
// whatever popups are left. The tests act through items found by name and wait for the outcome on
// screen, since saves and redraws finish later. The holiday tests enter through openHolidays(),
// which waits for the panel's state to finish loading; the availability test leaves the settings
// for the lab page.
class HolidaysFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        // Confirms that signing in landed on the lab's orders page, the place from which init()
        // goes on to the settings.
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    void init() { QVERIFY(test::openSettingsFromRail(m_window)); }

    void cleanup() { m_window.closePopups(); }

    void tickADayAndSave()
    {
        openHolidays();
        // The rows are made again on every change: look them up each time.
        QVERIFY(test::waitForItem(root(), "holidayWeekday:FRIDAY", 10000));
        QVERIFY(ticked("SUNDAY"));
        // A missing row also reads as not ticked, so this means something only because the row was
        // waited for above.
        QVERIFY(!ticked("FRIDAY"));
        // The save button shows only while there is an unsaved change: absent here, present after
        // the click, gone again after the save.
        QVERIFY(!test::visibleItem(root(), "saveWeeklyHolidays"));
        click("holidayWeekday:FRIDAY");
        QTRY_VERIFY(ticked("FRIDAY"));
        QVERIFY(test::waitForItem(root(), "saveWeeklyHolidays"));
        click("saveWeeklyHolidays");
        QVERIFY(waitForToast(QStringLiteral("Weekly holidays updated successfully")));
        QTRY_VERIFY(!test::visibleItem(root(), "saveWeeklyHolidays"));
        // Waits for the row to be back, since it is made anew after the save and ticked() would
        // read false in the meantime.
        QTRY_VERIFY(test::visibleItem(root(), "holidayWeekday:FRIDAY"));
        QVERIFY(ticked("FRIDAY"));
        QVERIFY(ticked("SUNDAY"));
    }

    void addARangeWithThePickers()
    {
        const QDate today = QDate::currentDate();
        const QDate last = today.addDays(1);
        openHolidays();
        click("addHoliday");
        QVERIFY(dialogOpen("datePickerDialog"));
        // Both pickers carry the same name, so the name alone cannot tell them apart. A QPointer
        // turns null when its object is destroyed, which marks the moment the first dialog is
        // really gone.
        const QPointer<QObject> firstPicker = test::popupNamed(root(), "datePickerDialog");
        click("datePickerConfirm"); // today, the initial day
        // The second picker is a new dialog, once the first has gone.
        QTRY_VERIFY(!firstPicker);
        QVERIFY(dialogOpen("datePickerDialog"));
        // The second picker starts at the first day; the day after is in its month or the next.
        if (last.month() != today.month())
            click("datePickerNext");
        // Day items are named by number alone, so the right month must be showing first. From 31
        // January the last day is 1 February: without the step to the next month, "1" would mean 1
        // January.
        QQuickItem *day = test::waitForItem(root(), "datePickerDay:" + QString::number(last.day()));
        QVERIFY(day);
        clickItem(day);
        // Waits until the pick has registered; confirming sooner could still take the initial day.
        QTRY_VERIFY(text("datePickerSelected").contains(QString::number(last.day())));
        click("datePickerConfirm");
        QVERIFY(dialogOpen("holidayConfirmDialog"));
        // The expected wording comes from the state's own function, so this checks that both
        // picked dates reached the dialog in the right order.
        QCOMPARE(text("holidayConfirmMessage"), LabHolidaySettingsState::confirmText(today, last));
        click("holidayConfirmAccept");
        QVERIFY(waitForToast(QStringLiteral("Holiday added successfully")));
        // List items are named by their formatted range, so the name is built with the same
        // formatter from ISO dates.
        const QString listed = LabHolidaySettingsState::formatDateRange(
            today.toString(Qt::ISODate), last.toString(Qt::ISODate));
        QVERIFY(test::waitForItem(root(), "scheduledHoliday:" + listed, 10000));
        QVERIFY(test::closeSettingsDialog(m_window));
    }

    void setAPresetOnTheLabPage()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(m_window.go(QStringLiteral("/labs/") + account.labId));
        QQuickItem *card = test::waitForItem(root(), "LabAvailabilityCard", 15000);
        QVERIFY(card);
        // The starting status has to be the accepting one, or the change checked at the end would
        // prove nothing.
        QTRY_COMPARE(text("availabilityTitle"), QStringLiteral("Accepting Orders"));
        click("availabilitySettings");
        QVERIFY(dialogOpen("availabilityUpdateDialog"));
        click("availabilityStatus:TEMPORARILY_UNAVAILABLE");
        click("durationPreset:HOUR_1");
        // The line reflects both choices, status and duration, so waiting for it makes sure they
        // are in before the update is sent.
        QTRY_COMPARE(text("availabilityPresetLine"), QStringLiteral("Unavailable for 1 hour"));
        click("availabilityUpdate");
        QTRY_VERIFY(!test::popupOpened(test::popupNamed(root(), "availabilityUpdateDialog")));
        QTRY_COMPARE(text("availabilityTitle"), QStringLiteral("Temporarily Unavailable"));
        // Only the opening words are compared; the rest of the text is left open.
        QVERIFY(text("availabilityAgain").startsWith(QStringLiteral("Available again ")));
        QVERIFY(waitForToast(QStringLiteral("Availability updated successfully")));
    }

private:
    QQuickItem *root() { return m_window.root(); }

    void openHolidays()
    {
        QVERIFY(test::openSettingsCard(m_window, "Holidays"));
        QQuickItem *panel = m_window.item("LabHolidaySettings");
        QVERIFY(panel);
        // The state is found as a child object of the panel item, which gives direct access to
        // isLoading(). Until that is false the rows may not be there to click.
        auto *holidays = panel->findChild<LabHolidaySettingsState *>();
        QVERIFY(holidays);
        QTRY_VERIFY_WITH_TIMEOUT(!holidays->isLoading(), 10000);
    }

    bool dialogOpen(const QString &name) { return m_window.popup(name) != nullptr; }

    // Looks the row up afresh on each call, because a pointer kept from before a change could
    // belong to a row that has been replaced.
    bool ticked(const QString &day)
    {
        QQuickItem *row = test::visibleItem(root(), "holidayWeekday:" + day);
        return row && row->property("checked").toBool();
    }

    // Whether a toast shows `message`, once one does.
    bool waitForToast(const QString &message)
    {
        // Goes through all visible toasts and wants the exact text, so another toast showing at
        // the same time neither hides the match nor counts as one.
        const auto shown = [&] {
            for (QQuickItem *item : test::visibleItems(root(), "toastMessage"))
                if (item->property("text").toString() == message)
                    return true;
            return false;
        };
        if (QTest::qWaitFor(shown, 10000))
            return true;
        // The caller's QVERIFY would report just the failed expression; this adds which message
        // was awaited.
        qWarning() << "no toast" << message;
        return false;
    }

    QString text(const QString &name) { return m_window.text(name); }
    // A failing QVERIFY2 leaves only this helper: the test is marked as failed, but its body goes
    // on. The name is printed to show which click it was.
    void click(const QString &name) { QVERIFY2(m_window.click(name), qPrintable(name)); }
    // For an item already looked up, such as the day cell in the picker.
    void clickItem(QQuickItem *item) { QVERIFY(m_window.click(item)); }

    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(HolidaysFlowTest)
#include "test_holidays_flow.moc"
