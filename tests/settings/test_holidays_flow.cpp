// The Holidays panel and the availability card in the real window against the demo world: tick
// a weekday and save, add a range through both date pickers and the confirmation and see it
// listed; on the lab page set a preset status and see the card change.

#include "settings/labholidaysettingsstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QDate>
#include <QPointer>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class HolidaysFlowTest : public QObject {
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
        Router::instance()->go(QStringLiteral("/labs/%1/settings").arg(account.labId));
        QTRY_COMPARE(test::visibleItems(root(), "settingsCardTitle").size(), 10);
    }

    void tickADayAndSave()
    {
        openHolidays();
        // The rows are made again on every change: look them up each time.
        QVERIFY(test::waitForItem(root(), "holidayWeekday:FRIDAY", 10000));
        QVERIFY(ticked("SUNDAY"));
        QVERIFY(!ticked("FRIDAY"));
        QVERIFY(!test::visibleItem(root(), "saveWeeklyHolidays"));
        click("holidayWeekday:FRIDAY");
        QTRY_VERIFY(ticked("FRIDAY"));
        QVERIFY(test::waitForItem(root(), "saveWeeklyHolidays"));
        click("saveWeeklyHolidays");
        QVERIFY(waitForToast(QStringLiteral("Weekly holidays updated successfully")));
        QTRY_VERIFY(!test::visibleItem(root(), "saveWeeklyHolidays"));
        QTRY_VERIFY(test::visibleItem(root(), "holidayWeekday:FRIDAY"));
        QVERIFY(ticked("FRIDAY"));
        QVERIFY(ticked("SUNDAY"));
    }

    void addARangeWithThePickers()
    {
        const QDate today = QDate::currentDate();
        const QDate last = today.addDays(1);
        click("addHoliday");
        QVERIFY(dialogOpen("datePickerDialog"));
        const QPointer<QObject> firstPicker = test::popupNamed(root(), "datePickerDialog");
        click("datePickerConfirm"); // today, the initial day
        // The second picker is a new dialog, once the first has gone.
        QTRY_VERIFY(!firstPicker);
        QVERIFY(dialogOpen("datePickerDialog"));
        // The second picker starts at the first day; the day after is in its month or the next.
        if (last.month() != today.month())
            click("datePickerNext");
        QQuickItem *day = test::waitForItem(root(), "datePickerDay:" + QString::number(last.day()));
        QVERIFY(day);
        clickItem(day);
        QTRY_VERIFY(text("datePickerSelected").contains(QString::number(last.day())));
        click("datePickerConfirm");
        QVERIFY(dialogOpen("holidayConfirmDialog"));
        QCOMPARE(text("holidayConfirmMessage"), LabHolidaySettingsState::confirmText(today, last));
        click("holidayConfirmAccept");
        QVERIFY(waitForToast(QStringLiteral("Holiday added successfully")));
        const QString listed = LabHolidaySettingsState::_formatDateRange(
            today.toString(Qt::ISODate), last.toString(Qt::ISODate));
        QVERIFY(test::waitForItem(root(), "scheduledHoliday:" + listed, 10000));
        click("settingsDialogClose");
        QTRY_VERIFY(!test::visibleItem(root(), "settingsDialog"));
    }

    void setAPresetOnTheLabPage()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        Router::instance()->go(QStringLiteral("/labs/") + account.labId);
        QQuickItem *card = test::waitForItem(root(), "LabAvailabilityCard", 15000);
        QVERIFY(card);
        QTRY_COMPARE(text("availabilityTitle"), QStringLiteral("Accepting Orders"));
        click("availabilitySettings");
        QVERIFY(dialogOpen("availabilityUpdateDialog"));
        click("availabilityStatus:TEMPORARILY_UNAVAILABLE");
        QQuickItem *chip = test::waitForItem(root(), "durationPreset:HOUR_1");
        QVERIFY(chip);
        QTest::qWait(250);
        clickItem(chip);
        QTRY_COMPARE(text("availabilityPresetLine"), QStringLiteral("Unavailable for 1 hour"));
        click("availabilityUpdate");
        QTRY_VERIFY(!test::popupOpened(test::popupNamed(root(), "availabilityUpdateDialog")));
        QTRY_COMPARE(text("availabilityTitle"), QStringLiteral("Temporarily Unavailable"));
        QVERIFY(text("availabilityAgain").startsWith(QStringLiteral("Available again ")));
        QVERIFY(waitForToast(QStringLiteral("Availability updated successfully")));
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    void openHolidays()
    {
        QQuickItem *card = test::waitForItem(root(), "settingsCard:Holidays");
        QVERIFY(card);
        clickItem(card);
        QVERIFY(test::waitForItem(root(), "settingsDialog"));
        QTest::qWait(300);
        QQuickItem *panel = test::waitForItem(root(), "LabHolidaySettings");
        QVERIFY(panel);
        auto *holidays = panel->findChild<LabHolidaySettingsState *>();
        QVERIFY(holidays);
        QTRY_VERIFY_WITH_TIMEOUT(!holidays->isLoading(), 10000);
    }

    // Dialogs are popups, not items: wait until the one named is open with its transition done.
    bool dialogOpen(const QString &name)
    {
        return QTest::qWaitFor(
            [&] {
                return test::popupOpened(test::popupNamed(root(), name));
            },
            10000);
    }

    bool ticked(const QString &day)
    {
        QQuickItem *row = test::visibleItem(root(), "holidayWeekday:" + day);
        return row && row->property("checked").toBool();
    }

    bool waitForToast(const QString &message)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            for (QQuickItem *item : test::visibleItems(root(), "toastMessage"))
                if (item->property("text").toString() == message)
                    return true;
            QTest::qWait(50);
        }
        qWarning() << "no toast" << message;
        return false;
    }

    QString text(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        return item ? item->property("text").toString() : QString();
    }

    void click(const QString &name)
    {
        QQuickItem *item = test::visibleItem(root(), name);
        QVERIFY2(item, qPrintable(name));
        clickItem(item);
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

QTEST_MAIN(HolidaysFlowTest)
#include "test_holidays_flow.moc"
