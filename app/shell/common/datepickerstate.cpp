/*
 * Holds the choice a date or time picker is making and opens the pickers for callers. pick()
 * presents a request carrying the starting values and awaits its answer, confirm() gives that
 * answer, and dayOf() or timeOf() turns it into a typed value or none. In the date state a
 * selection is kept within the range and the month shown follows it. In the time state the wheels
 * and the setters all end in setTime(), which alone stores the time and signals it.
 */
#include "shell/common/datepickerstate.h"

#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"

#include <QLocale>

#include <algorithm>

namespace halvo {

namespace {

// A fixed locale keeps month names and AM/PM in English whatever the system's language.
const QLocale &enUs()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

DatePickerState::DatePickerState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    showMonthOf(QDate::currentDate());
}

void DatePickerState::setFirstDate(const QDate &date)
{
    if (date == m_first)
        return;
    m_first = date;
    emit rangeChanged();
    clampSelection();
    // Sent even when the month stays the same: canGoBack and canGoForward depend on the range but
    // notify through monthChanged.
    emit monthChanged();
}

void DatePickerState::setLastDate(const QDate &date)
{
    if (date == m_last)
        return;
    m_last = date;
    emit rangeChanged();
    clampSelection();
    emit monthChanged();
}

void DatePickerState::select(const QDate &date)
{
    // An invalid date is refused too, so a selection once made cannot be cleared through here.
    if (!isSelectable(date) || date == m_selected)
        return;
    m_selected = date;
    emit selectedChanged();
    showMonthOf(date);
}

QString DatePickerState::monthTitle() const
{
    return enUs().toString(QDate(m_year, m_month, 1), QStringLiteral("MMMM yyyy"));
}

QString DatePickerState::selectedTitle() const
{
    return m_selected.isValid() ? enUs().toString(m_selected, QStringLiteral("ddd, MMM d")) : QString();
}

bool DatePickerState::canGoBack() const
{
    // With a first date of 15 March, April can go back (1 April is later) but March cannot. A
    // missing first date leaves this side open.
    return !m_first.isValid() || QDate(m_year, m_month, 1) > m_first;
}

bool DatePickerState::canGoForward() const
{
    const QDate monthStart(m_year, m_month, 1);
    // With a last date of 31 March, March is the end; with 1 April, one more month can be shown.
    return !m_last.isValid() || monthStart.addDays(monthStart.daysInMonth() - 1) < m_last;
}

bool DatePickerState::isSelectable(const QDate &date) const
{
    if (!date.isValid())
        return false;
    if (m_first.isValid() && date < m_first)
        return false;
    return !m_last.isValid() || date <= m_last;
}

void DatePickerState::setup(const QString &first, const QString &last, const QString &initial)
{
    // The range must be set before the day is selected, because select() checks against it. A text
    // that does not parse gives an invalid date, which leaves that end of the range open.
    setFirstDate(QDate::fromString(first, Qt::ISODate));
    setLastDate(QDate::fromString(last, Qt::ISODate));
    select(QDate::fromString(initial, Qt::ISODate));
}

bool DatePickerState::isSelectableDay(int year, int month, int day) const
{
    // Cells count months from 0 and QDate from 1. An impossible day, such as 30 February, makes an
    // invalid date and is refused.
    return isSelectable(QDate(year, month + 1, day));
}

bool DatePickerState::isSelectedDay(int year, int month, int day) const
{
    return m_selected.isValid() && m_selected == QDate(year, month + 1, day);
}

void DatePickerState::selectDay(int year, int month, int day)
{
    select(QDate(year, month + 1, day));
}

void DatePickerState::confirm(QObject *request) const
{
    if (auto *r = qobject_cast<PresentationRequest *>(request); r && m_selected.isValid())
        r->answer(QVariant(m_selected));
}

void DatePickerState::goBack()
{
    // Stepping from the 1st means no day is cut to a shorter month's length, and January goes back
    // to December of the year before.
    if (canGoBack())
        showMonthOf(QDate(m_year, m_month, 1).addMonths(-1));
}

void DatePickerState::goForward()
{
    if (canGoForward())
        showMonthOf(QDate(m_year, m_month, 1).addMonths(1));
}

void DatePickerState::showMonthOf(const QDate &date)
{
    if (date.year() == m_year && date.month() == m_month)
        return;
    m_year = date.year();
    m_month = date.month();
    emit monthChanged();
}

void DatePickerState::clampSelection()
{
    if (!m_selected.isValid())
        return;
    QDate day = m_selected;
    if (m_first.isValid() && day < m_first)
        day = m_first;
    // Checked after the first date, so the last date wins if the two ends are crossed.
    if (m_last.isValid() && day > m_last)
        day = m_last;
    if (day != m_selected) {
        m_selected = day;
        emit selectedChanged();
    }
    // Runs even when the day did not move, so a range change brings a view that was paged away
    // back to the selection's month.
    showMonthOf(m_selected);
}

TimePickerState::TimePickerState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
}

int TimePickerState::countOf(Column column)
{
    switch (column) {
    case Hour:
        return 12;
    case Minute:
        return 60;
    case Period:
        break;
    }
    return 2;
}

int TimePickerState::indexOf(Column column) const
{
    switch (column) {
    case Hour:
        // Hours 1 to 12 stand at indexes 0 to 11, so 12 is the wheel's last choice.
        return hour12() - 1;
    case Minute:
        return minute();
    case Period:
        break;
    }
    return pm() ? 1 : 0;
}

void TimePickerState::turn(Column column, int steps)
{
    const int count = countOf(column);
    const int next = indexOf(column) + steps;
    // The remainder of a negative number is negative in C++, hence the added count: minute 2
    // turned by -5 gives -3, then 57. Passing noon on the hour wheel does not flip AM/PM: 11 PM
    // turned by 1 becomes 12 PM.
    choose(column, column == Period ? std::clamp(next, 0, count - 1) : ((next % count) + count) % count);
}

void TimePickerState::choose(Column column, int index)
{
    if (index < 0 || index >= countOf(column))
        return;
    switch (column) {
    case Hour:
        setHour12(index + 1);
        return;
    case Minute:
        setMinute(index);
        return;
    case Period:
        setPm(index == 1);
        return;
    }
}

int TimePickerState::hour12() const
{
    const int h = m_time.hour() % 12;
    return h == 0 ? 12 : h;
}

void TimePickerState::setHour12(int hour)
{
    if (hour < 1 || hour > 12)
        return;
    // 12 counts as 0 before the half-day is added, so 12 AM is hour 0 and 12 PM is hour 12.
    setTime(QTime((hour % 12) + (pm() ? 12 : 0), m_time.minute()));
}

void TimePickerState::setMinute(int minute)
{
    if (minute < 0 || minute > 59)
        return;
    setTime(QTime(m_time.hour(), minute));
}

void TimePickerState::setPm(bool pm)
{
    if (pm == this->pm())
        return;
    // Moves half a day either way (18 to 6, 6 to 18), which is right only because an unchanged
    // half was turned away above.
    setTime(QTime((m_time.hour() + 12) % 24, m_time.minute()));
}

void TimePickerState::setTime(const QTime &time)
{
    if (!time.isValid())
        return;
    // Seconds are dropped before comparing, so 18:00:30 over 18:00 signals no change.
    const QTime minutes(time.hour(), time.minute());
    if (minutes == m_time)
        return;
    m_time = minutes;
    emit timeChanged();
}

void TimePickerState::confirm(QObject *request) const
{
    if (auto *r = qobject_cast<PresentationRequest *>(request))
        r->answer(QVariant(m_time));
}

QString TimePickerState::timeTextOf(const QTime &time)
{
    return enUs().toString(time, QStringLiteral("h:mm AP"));
}

namespace DatePicker {

std::optional<QDate> dayOf(const std::optional<QVariant> &answer, const QDate &first, const QDate &last)
{
    // The exact type is required, since QVariant would also convert a text to a date.
    if (!answer || answer->typeId() != QMetaType::QDate)
        return std::nullopt;
    const QDate day = answer->toDate();
    if (!day.isValid() || (first.isValid() && day < first) || (last.isValid() && day > last))
        return std::nullopt;
    return day;
}

QCoro::Task<std::optional<QDate>> pick(QObject *context, QDate initial, QDate first, QDate last)
{
    // If both the initial day and the first date are invalid, the initial text is sent empty and
    // the picker starts with no day chosen.
    if (!initial.isValid() || (first.isValid() && initial < first))
        initial = first;
    if (last.isValid() && initial > last)
        initial = last;
    PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("DatePickerDialog"),
        {{QStringLiteral("initialDate"), initial.toString(Qt::ISODate)},
            {QStringLiteral("firstDate"), first.toString(Qt::ISODate)},
            {QStringLiteral("lastDate"), last.toString(Qt::ISODate)}});
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // The answer is checked again against the caller's own range.
    co_return dayOf(value, first, last);
}

} // namespace DatePicker

namespace TimePicker {

std::optional<QTime> timeOf(const std::optional<QVariant> &answer)
{
    // Midnight is a valid QTime, so it counts as an answer.
    if (!answer || answer->typeId() != QMetaType::QTime || !answer->toTime().isValid())
        return std::nullopt;
    return answer->toTime();
}

QCoro::Task<std::optional<QTime>> pick(QObject *context, QTime initial)
{
    // Without a valid initial time the picker opens at 18:00, the same time a new TimePickerState
    // holds.
    PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("TimePickerDialog"),
        {{QStringLiteral("initialHour"), initial.isValid() ? initial.hour() : 18},
            {QStringLiteral("initialMinute"), initial.isValid() ? initial.minute() : 0}});
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    co_return timeOf(value);
}

} // namespace TimePicker

} // namespace halvo
