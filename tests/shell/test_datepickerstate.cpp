// The picker states: the date picker's range (days outside refused), its month navigation held
// inside the range and its titles; the time picker's 12-hour clock and en_US text.

#include "shell/common/datepickerstate.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

class DatePickerStateTest : public QObject {
    Q_OBJECT

private slots:
    void daysOfTheRange_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("selectable");
        QTest::newRow("the day before the first") << QDate(2026, 3, 9) << false;
        QTest::newRow("the first day") << QDate(2026, 3, 10) << true;
        QTest::newRow("inside") << QDate(2026, 9, 1) << true;
        QTest::newRow("the last day") << QDate(2027, 3, 10) << true;
        QTest::newRow("the day after the last") << QDate(2027, 3, 11) << false;
        QTest::newRow("no day") << QDate() << false;
    }
    void daysOfTheRange()
    {
        QFETCH(QDate, day);
        QFETCH(bool, selectable);
        DatePickerState picker;
        QVERIFY(!picker.hasRange());
        picker.setup(
            QStringLiteral("2026-03-10"), QStringLiteral("2027-03-10"), QStringLiteral("2026-03-12"));
        QVERIFY(picker.hasRange());
        QCOMPARE(picker.isSelectable(day), selectable);
        if (day.isValid())
            QCOMPARE(picker.isSelectableDay(day.year(), day.month() - 1, day.day()), selectable);
        picker.select(day);
        QCOMPARE(picker.selectedDate(), selectable ? day : QDate(2026, 3, 12));
        QCOMPARE(picker.canConfirm(), true);
    }

    void titlesAndNavigation()
    {
        DatePickerState picker;
        QSignalSpy range(&picker, &DatePickerState::rangeChanged);
        picker.setup(
            QStringLiteral("2026-03-10"), QStringLiteral("2026-05-02"), QStringLiteral("2026-03-12"));
        QVERIFY(!range.isEmpty());
        QCOMPARE(picker.selectedTitle(), QStringLiteral("Thu, Mar 12"));
        QCOMPARE(picker.monthTitle(), QStringLiteral("March 2026"));
        QCOMPARE(picker.month(), 2); // MonthGrid counts from 0
        QVERIFY(!picker.canGoBack());
        picker.goBack();
        QCOMPARE(picker.monthTitle(), QStringLiteral("March 2026"));
        picker.goForward();
        picker.goForward();
        QCOMPARE(picker.monthTitle(), QStringLiteral("May 2026"));
        QVERIFY(!picker.canGoForward());
        picker.goForward();
        QCOMPARE(picker.monthTitle(), QStringLiteral("May 2026"));
        // Moving through the months keeps the day chosen.
        QCOMPARE(picker.selectedDate(), QDate(2026, 3, 12));
        picker.selectDay(2026, 4, 2);
        QCOMPARE(picker.selectedTitle(), QStringLiteral("Sat, May 2"));
        QVERIFY(picker.isSelectedDay(2026, 4, 2));
    }

    void twelveHourClock_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("hour12");
        QTest::addColumn<bool>("pm");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QTime(0, 5) << 12 << false << "12:05 AM";
        QTest::newRow("morning") << QTime(9, 30) << 9 << false << "9:30 AM";
        QTest::newRow("noon") << QTime(12, 0) << 12 << true << "12:00 PM";
        QTest::newRow("evening") << QTime(18, 0) << 6 << true << "6:00 PM";
    }
    void twelveHourClock()
    {
        QFETCH(QTime, time);
        QFETCH(int, hour12);
        QFETCH(bool, pm);
        QFETCH(QString, text);
        TimePickerState clock;
        QCOMPARE(clock.time(), QTime(18, 0));
        clock.setTime(time);
        QCOMPARE(clock.hour12(), hour12);
        QCOMPARE(clock.pm(), pm);
        QCOMPARE(clock.timeText(), text);
        // The wheels write back without moving the rest.
        clock.setPm(!pm);
        QCOMPARE(clock.hour12(), hour12);
        QCOMPARE(clock.minute(), time.minute());
        clock.setPm(pm);
        QCOMPARE(clock.time(), time);
    }
};

QTEST_MAIN(DatePickerStateTest)
#include "test_datepickerstate.moc"
