#pragma once

// The rules of the date and time pickers (DatePickerDialog.qml, TimePickerDialog.qml): the range
// of days offered, the month shown and its navigation, the 12-hour clock. A state opens a picker
// and awaits the day or time chosen, none when it was cancelled or dismissed:
//
//   auto picking = DatePicker::pick(m_view, today, today, today.addDays(365));
//   const std::optional<QDate> day = co_await std::move(picking);
//   if (!self || !day)
//       co_return;
//
//   auto asking = TimePicker::pick(m_view, QTime(18, 0));
//   const std::optional<QTime> time = co_await std::move(asking);

#include "shell/common/viewstate.h"
#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class DatePickerState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate firstDate READ firstDate WRITE setFirstDate NOTIFY rangeChanged FINAL)
    Q_PROPERTY(QDate lastDate READ lastDate WRITE setLastDate NOTIFY rangeChanged FINAL)
    // Both ends of the range are set (day cells bind to it: isSelectableDay notifies nothing).
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY rangeChanged FINAL)
    // The day chosen so far; set to the initial day, kept inside the range.
    Q_PROPERTY(QDate selectedDate READ selectedDate WRITE select NOTIFY selectedChanged FINAL)
    Q_PROPERTY(int year READ year NOTIFY monthChanged FINAL)
    // 0 = January, as MonthGrid counts.
    Q_PROPERTY(int month READ month NOTIFY monthChanged FINAL)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged FINAL)
    Q_PROPERTY(QString selectedTitle READ selectedTitle NOTIFY selectedChanged FINAL)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY selectedChanged FINAL)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY monthChanged FINAL)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY monthChanged FINAL)

public:
    explicit DatePickerState(QObject *parent = nullptr);

    QDate firstDate() const { return m_first; }
    void setFirstDate(const QDate &date);
    QDate lastDate() const { return m_last; }
    void setLastDate(const QDate &date);
    QDate selectedDate() const { return m_selected; }
    // Days outside the range are refused; the month shown follows the day chosen.
    void select(const QDate &date);

    int year() const { return m_year; }
    int month() const { return m_month - 1; }
    // "March 2026" (en_US).
    QString monthTitle() const;
    // "Thu, Mar 5" (en_US), empty when no day is chosen.
    QString selectedTitle() const;
    bool canConfirm() const { return isSelectable(m_selected); }
    bool hasRange() const { return firstDate().isValid() && lastDate().isValid(); }
    bool canGoBack() const;
    bool canGoForward() const;

    // The range and the initial day as "yyyy-MM-dd" texts (how the picker's request carries them).
    Q_INVOKABLE void setup(const QString &first, const QString &last, const QString &initial);
    // A day of the range: only these can be chosen.
    bool isSelectable(const QDate &date) const;
    // The same for a cell of MonthGrid (month from 0).
    Q_INVOKABLE bool isSelectableDay(int year, int month, int day) const;
    Q_INVOKABLE bool isSelectedDay(int year, int month, int day) const;
    Q_INVOKABLE void selectDay(int year, int month, int day);
    // Closes the picker's request with the day chosen.
    Q_INVOKABLE void confirm(QObject *request) const;
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();

signals:
    void rangeChanged();
    void selectedChanged();
    void monthChanged();

private:
    void showMonthOf(const QDate &date);
    void clampSelection();

    QDate m_first;
    QDate m_last;
    QDate m_selected;
    int m_year = 0;
    int m_month = 1;
};

// The 12-hour clock of the time picker.
class TimePickerState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    // 1..12, 0..59, and whether after noon.
    Q_PROPERTY(int hour12 READ hour12 WRITE setHour12 NOTIFY timeChanged FINAL)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY timeChanged FINAL)
    Q_PROPERTY(bool pm READ pm WRITE setPm NOTIFY timeChanged FINAL)
    Q_PROPERTY(QTime time READ time WRITE setTime NOTIFY timeChanged FINAL)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeChanged FINAL)

public:
    // The picker's wheels: hours 1 to 12, minutes 0 to 59, AM and PM.
    enum Column { Hour, Minute, Period };
    Q_ENUM(Column)

    explicit TimePickerState(QObject *parent = nullptr);

    // How many choices a wheel holds, and where its chosen one stands among them.
    static int countOf(Column column);
    int indexOf(Column column) const;
    // Turns a wheel by `steps` choices (positive: on to later ones); hours and minutes go round,
    // AM/PM stops at its ends.
    Q_INVOKABLE void turn(halvo::TimePickerState::Column column, int steps);
    // Takes the wheel's choice at `index` (a tap on it); nothing for an index out of the wheel.
    Q_INVOKABLE void choose(halvo::TimePickerState::Column column, int index);

    int hour12() const;
    void setHour12(int hour);
    int minute() const { return m_time.minute(); }
    void setMinute(int minute);
    bool pm() const { return m_time.hour() >= 12; }
    void setPm(bool pm);
    QTime time() const { return m_time; }
    void setTime(const QTime &time);
    QString timeText() const { return timeTextOf(m_time); }
    Q_INVOKABLE void setup(int hour, int minute) { setTime(QTime(hour, minute)); }
    // Closes the picker's request with the time chosen.
    Q_INVOKABLE void confirm(QObject *request) const;

    // The en_US time of day: "6:00 PM".
    static QString timeTextOf(const QTime &time);

signals:
    void timeChanged();

private:
    QTime m_time{18, 0};
};

namespace DatePicker {
// Opens the date picker over the context's window, at `initial` (moved into the range).
QCoro::Task<std::optional<QDate>> pick(QObject *context, QDate initial, QDate first, QDate last);
// What a picker's answer is worth: a day of the range, else none.
std::optional<QDate> dayOf(const std::optional<QVariant> &answer, const QDate &first, const QDate &last);
} // namespace DatePicker

namespace TimePicker {
// Opens the time picker over the context's window, at `initial`.
QCoro::Task<std::optional<QTime>> pick(QObject *context, QTime initial);
std::optional<QTime> timeOf(const std::optional<QVariant> &answer);
} // namespace TimePicker

} // namespace halvo
