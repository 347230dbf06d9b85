#pragma once

// The Holidays panel: the lab's weekly off days (ticked and saved as one list) and its scheduled
// holiday ranges (added through two date pickers and a confirmation, removed after one). Every
// successful save, add or delete loads the holidays again.

#include "domain/shifts.h"
#include "settings/panelkit/settingspanelstate.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace halvo {

class ProviderApi;
template <typename T> struct ApiResponse;

// One weekday row (QML: holidayWeekdayRow).
struct HolidayWeekdayRow {
    Q_GADGET
    QML_VALUE_TYPE(holidayWeekdayRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool checked MEMBER checked FINAL)

public:
    QString label;
    QString value;
    bool checked = false;

    bool operator==(const HolidayWeekdayRow &) const = default;
};

// One scheduled holiday row (QML: scheduledHolidayRow).
struct ScheduledHolidayRow {
    Q_GADGET
    QML_VALUE_TYPE(scheduledHolidayRow)
    Q_PROPERTY(int index MEMBER index FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)

public:
    int index = 0;
    QString text;

    bool operator==(const ScheduledHolidayRow &) const = default;
};

class LabHolidaySettingsState : public halvo::SettingsPanelState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged FINAL)
    // The two cards, the spinner, or the error view when the holidays could not be loaded.
    Q_PROPERTY(halvo::ScreenState::ContentArea contentArea READ contentArea NOTIFY loadingChanged FINAL)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadingChanged FINAL)
    Q_PROPERTY(QString failedText READ failedText CONSTANT FINAL)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY weekdaysChanged FINAL)
    // HolidayWeekdayRow values, Monday to Sunday.
    Q_PROPERTY(QVariantList weekdayRows READ weekdayRowList NOTIFY weekdaysChanged FINAL)
    // ScheduledHolidayRow values, in the server's order.
    Q_PROPERTY(QVariantList holidayRows READ holidayRowList NOTIFY scheduleChanged FINAL)
    Q_PROPERTY(bool showsNoHolidays READ showsNoHolidays NOTIFY scheduleChanged FINAL)

public:
    using Json = nlohmann::ordered_json;
    // Opens a date picker at `initial` offering first..last; none when dismissed.
    using PickDate = std::function<QCoro::Task<std::optional<QDate>>(QDate initial, QDate first, QDate last)>;
    // Asks to go on: true only on the filled button.
    using Confirm = std::function<QCoro::Task<bool>(QVariantMap dialog)>;

    explicit LabHolidaySettingsState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool isLoading() const { return m_load.running(); }
    ContentArea contentArea() const { return m_load.area(false); }
    QString loadError() const { return m_load.error(); }
    static QString failedText() { return QStringLiteral("Couldn't load the holidays"); }
    bool hasUnsavedChanges() const { return m_unsaved; }
    const QList<QString> &selectedWeekdays() const { return m_selected; }
    const QList<ScheduleHoliday> &scheduledHolidays() const { return m_schedule; }
    QList<HolidayWeekdayRow> weekdayRows() const;
    QVariantList weekdayRowList() const;
    QList<ScheduledHolidayRow> holidayRows() const;
    QVariantList holidayRowList() const;
    bool showsNoHolidays() const { return m_schedule.isEmpty(); }

    // The current time; the system clock unless a test sets one.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The pickers and confirmations; the presenter's dialogs unless a test sets its own.
    void setDatePicker(PickDate pick) { m_pickDate = std::move(pick); }
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }

    // The seven rows: label and value, Monday first.
    static const QList<std::pair<QString, QString>> &weekdayOptions();

    Q_INVOKABLE void start() { _fetchHolidays(); }
    // "Try again" after a failed load.
    Q_INVOKABLE void retry() { _fetchHolidays(); }
    Q_INVOKABLE void toggleWeeklyHoliday(const QString &value) { _toggleWeeklyHoliday(value); }
    Q_INVOKABLE void saveWeeklyHolidays() { _saveWeeklyHolidays(); }
    Q_INVOKABLE void addScheduleHoliday() { _addScheduleHoliday(); }
    Q_INVOKABLE void removeScheduledHoliday(int index);

    Json weeklyBody() const;
    Json scheduleBody(const QDate &first, const QDate &last) const;
    // The confirmation's text: "Selected Dates:\nJan 5, 2026 - Jan 7, 2026\n\nDo you want ...".
    static QString confirmText(const QDate &first, const QDate &last);
    // "5 Jan 2026 - 7 Jan 2026"; the two texts joined by " - " when either does not parse.
    static QString formatDateRange(const QString &start, const QString &end);
    // The plain bar shown when the last day lies before the first.
    static QString endBeforeStartText() { return QStringLiteral("End date must be after start date."); }

signals:
    void labIdChanged();
    void loadingChanged();
    void weekdaysChanged();
    void scheduleChanged();
    // A load has ended, whichever way.
    void holidaysLoaded();

private:
    QCoro::Task<> _updateWeeklyHolidays(Json body);
    QCoro::Task<> _removeScheduledHoliday(ScheduleHoliday holiday);
    QCoro::Task<bool> _showConfirmHolidayDialog(QDate first, QDate last);
    QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last);
    QCoro::Task<bool> confirm(QVariantMap dialog);
    void showPlainError(const QString &text);

    QString m_labId;
    QList<QString> m_selected;
    QList<ScheduleHoliday> m_schedule;
    bool m_unsaved = false;
    PanelLoad m_load;
    std::function<QDateTime()> m_clock;
    PickDate m_pickDate;
    Confirm m_confirm;

    QCoro::Task<> _addScheduleHoliday();
    QCoro::Task<> _createScheduleHoliday(Json body);
    QCoro::Task<> _deleteScheduleHoliday(qint64 id);
    // Sends `request`'s call, shows its answer and reloads the holidays after a success.
    static QCoro::Task<> sendAndReload(QPointer<LabHolidaySettingsState> self,
        std::function<QCoro::Task<ApiResponse<Json>>(ProviderApi &)> request);
    QCoro::Task<> _fetchHolidays();
    static QString _formatDateRange(const QString &start, const QString &end);
    QCoro::Task<> _saveWeeklyHolidays();
    void _toggleWeeklyHoliday(const QString &value);
};

} // namespace halvo
