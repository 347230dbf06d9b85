// The picker states: the date picker's range (days outside refused), its month navigation held
// inside the range and its titles; the time picker's 12-hour clock and en_US text.

#include "shell/common/datepickerstate.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

// Qt Test runs each private slot as a test and repeats it once for every row its _data partner
// adds. Each run builds its own picker or clock, so no choice carries over between rows.
class DatePickerStateTest : public QObject {
    Q_OBJECT

private slots:
    // Both ends of the range count as inside: 10 March 2026 and 10 March 2027 can be chosen, while
    // one day further out on either side cannot. The null date stands for a choice with no day in
    // it.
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
        // The third argument is the day chosen at the start. It lies inside the range, and the
        // later checks fall back on it when a day is refused.
        picker.setup(
            QStringLiteral("2026-03-10"), QStringLiteral("2027-03-10"), QStringLiteral("2026-03-12"));
        QVERIFY(picker.hasRange());
        QCOMPARE(picker.isSelectable(day), selectable);
        // QDate counts months from 1 and isSelectableDay from 0, so 1 September 2026 is passed as
        // 2026, 8, 1. A null date has no parts to pass, so it skips this check.
        if (day.isValid())
            QCOMPARE(picker.isSelectableDay(day.year(), day.month() - 1, day.day()), selectable);
        picker.select(day);
        // A refused day leaves the earlier choice standing: selecting 9 March still gives 12
        // March. That is why confirming stays possible in every row, even after the null date.
        QCOMPARE(picker.selectedDate(), selectable ? day : QDate(2026, 3, 12));
        QCOMPARE(picker.canConfirm(), true);
    }

    void titlesAndNavigation()
    {
        DatePickerState picker;
        // The spy records only what is emitted after it is made, so it has to exist before setup.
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
        // March plus two steps is May, the last month of the range although only its first two
        // days can be chosen. The third step further down must therefore change nothing.
        picker.goForward();
        picker.goForward();
        QCOMPARE(picker.monthTitle(), QStringLiteral("May 2026"));
        QVERIFY(!picker.canGoForward());
        picker.goForward();
        QCOMPARE(picker.monthTitle(), QStringLiteral("May 2026"));
        // Moving through the months keeps the day chosen.
        QCOMPARE(picker.selectedDate(), QDate(2026, 3, 12));
        // Month 4 is May when counting from 0, and 2 May is the last day of the range.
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
        // Hour 0 and hour 12 both read as 12 on this clock, so only the pm flag tells 12:05 AM
        // from 12:05 PM. From 13 on, 12 is taken off: 18 shows as 6.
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
        // A clock that has not been set yet stands at 18:00.
        QCOMPARE(clock.time(), QTime(18, 0));
        clock.setTime(time);
        QCOMPARE(clock.hour12(), hour12);
        QCOMPARE(clock.pm(), pm);
        QCOMPARE(clock.timeText(), text);
        // The wheels write back without moving the rest.
        clock.setPm(!pm);
        // Flipping the half moves the time by twelve hours and leaves the shown hour alone: 0:05
        // becomes 12:05, both shown as 12:05, and flipping back has to restore the exact time.
        QCOMPARE(clock.hour12(), hour12);
        QCOMPARE(clock.minute(), time.minute());
        clock.setPm(pm);
        QCOMPARE(clock.time(), time);
    }

    // A wheel turned by steps (the mouse wheel, the arrow keys) or set to a choice (a tap), from
    // `from`: hours and minutes go round on their own, AM/PM stops at its ends, a choice out of
    // the wheel changes nothing.
    void wheelsTurnAndChoose_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QTime>("time");
        using C = TimePickerState::Column;
        QTest::newRow("hour on") << QTime(18, 0) << int(C::Hour) << "turn" << 1 << QTime(19, 0);
        // The hour wheel has twelve places and never touches AM/PM: two steps on from 11 AM pass
        // 12 and reach 1 AM, not 13:15.
        QTest::newRow("hour round past 12") << QTime(11, 15) << int(C::Hour) << "turn" << 2 << QTime(1, 15);
        QTest::newRow("hour back past 1") << QTime(13, 0) << int(C::Hour) << "turn" << -1 << QTime(12, 0);
        QTest::newRow("minute back past 00")
            << QTime(18, 0) << int(C::Minute) << "turn" << -1 << QTime(18, 59);
        // 58 + 3 is 61, which wraps to 1. The hour stays at 9, because the minute wheel carries
        // nothing over.
        QTest::newRow("minute on past 59") << QTime(9, 58) << int(C::Minute) << "turn" << 3 << QTime(9, 1);
        QTest::newRow("PM stops at its end") << QTime(18, 0) << int(C::Period) << "turn" << 4 << QTime(18, 0);
        QTest::newRow("AM by a step back") << QTime(18, 0) << int(C::Period) << "turn" << -1 << QTime(6, 0);
        // A choice is a place on the wheel counted from 0. Place 0 of the hours is 1, which in the
        // afternoon gives 13:30; for minutes the place equals the minute, and place 0 of the last
        // wheel is AM.
        QTest::newRow("hour chosen") << QTime(18, 30) << int(C::Hour) << "choose" << 0 << QTime(13, 30);
        QTest::newRow("minute chosen") << QTime(18, 30) << int(C::Minute) << "choose" << 5 << QTime(18, 5);
        QTest::newRow("AM chosen") << QTime(12, 30) << int(C::Period) << "choose" << 0 << QTime(0, 30);
        // The minute places run from 0 to 59, so 60 is the first one past the end. Unlike a turn,
        // a choice does not wrap.
        QTest::newRow("choice past the wheel")
            << QTime(18, 30) << int(C::Minute) << "choose" << 60 << QTime(18, 30);
        QTest::newRow("choice before the wheel")
            << QTime(18, 30) << int(C::Hour) << "choose" << -1 << QTime(18, 30);
    }
    void wheelsTurnAndChoose()
    {
        QFETCH(QTime, from);
        QFETCH(int, column);
        QFETCH(QString, how);
        QFETCH(int, amount);
        QFETCH(QTime, time);
        TimePickerState clock;
        clock.setTime(from);
        const auto wheel = TimePickerState::Column(column);
        if (how == u"turn")
            clock.turn(wheel, amount);
        else
            clock.choose(wheel, amount);
        QCOMPARE(clock.time(), time);
    }
};

QTEST_MAIN(DatePickerStateTest)
#include "test_datepickerstate.moc"
