/*
 * Keeps a lab's holiday settings in memory and moves them between the view and the provider API. A
 * load fills the weekday selection and the schedule, which become row values for QML on demand;
 * user actions run as coroutines that send a request and then start a fresh load instead of
 * patching the lists. These coroutines start at once and run on when their task is dropped, so
 * code that uses the panel after a wait tests a QPointer first. Setting the lab id loads nothing,
 * so it must be set before a load starts.
 */
#include "settings/labholidaysettingsstate.h"

#include "backend/api/providerapi.h"
#include "shell/common/datepickerstate.h"
#include "shell/common/failuretext.h"
#include "shell/common/variantlist.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/theme/fixedcolors.h"

#include <QDebug>
#include <QLocale>

namespace halvo {

namespace {

const QLocale &enUs()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// "2026-01-05" strictly: the date of a range end.
QDate dayOf(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QString dayText(const QDate &day)
{
    // Indexed by month number less one, so January (1) reads entry 0. The date must be valid: an
    // invalid QDate has month 0, which is why _formatDateRange checks validity first.
    static const char *const months[]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2 %3")
        .arg(day.day())
        .arg(QLatin1String(months[day.month() - 1]))
        .arg(day.year());
}

} // namespace

LabHolidaySettingsState::LabHolidaySettingsState(QObject *parent)
    : SettingsPanelState(parent)
{
}

void LabHolidaySettingsState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

const QList<std::pair<QString, QString>> &LabHolidaySettingsState::weekdayOptions()
{
    static const QList<std::pair<QString, QString>> options{
        {QStringLiteral("Monday"), QStringLiteral("MONDAY")},
        {QStringLiteral("Tuesday"), QStringLiteral("TUESDAY")},
        {QStringLiteral("Wednesday"), QStringLiteral("WEDNESDAY")},
        {QStringLiteral("Thursday"), QStringLiteral("THURSDAY")},
        {QStringLiteral("Friday"), QStringLiteral("FRIDAY")},
        {QStringLiteral("Saturday"), QStringLiteral("SATURDAY")},
        {QStringLiteral("Sunday"), QStringLiteral("SUNDAY")},
    };
    return options;
}

QList<HolidayWeekdayRow> LabHolidaySettingsState::weekdayRows() const
{
    QList<HolidayWeekdayRow> rows;
    // Rows come from the fixed options, not from the selection, so a selected value outside the
    // seven gets no row yet still goes out in weeklyBody.
    for (const auto &[label, value] : weekdayOptions())
        rows.append({label, value, m_selected.contains(value)});
    return rows;
}

QVariantList LabHolidaySettingsState::weekdayRowList() const
{
    return variantList(weekdayRows());
}

QList<ScheduledHolidayRow> LabHolidaySettingsState::holidayRows() const
{
    QList<ScheduledHolidayRow> rows;
    // The row's index is its position in m_schedule, the number removeScheduledHoliday takes back,
    // so rows must keep the schedule's order.
    for (int i = 0; i < m_schedule.size(); ++i)
        rows.append({i, _formatDateRange(m_schedule.at(i)->start, m_schedule.at(i)->end)});
    return rows;
}

QVariantList LabHolidaySettingsState::holidayRowList() const
{
    return variantList(holidayRows());
}

// The failure text lives outside the try block so that both results share one ending: the load
// state is settled, then the signals go out. A failed call leaves the earlier lists in place.
QCoro::Task<> LabHolidaySettingsState::_fetchHolidays()
{
    QPointer<LabHolidaySettingsState> self(this);
    m_load.begin();
    emit loadingChanged();
    std::optional<QString> failure;
    try {
        ProviderApi api;
        auto call = api.getLabHoliday(m_labId);
        const Holiday holiday = co_await std::move(call);
        if (!self)
            co_return;
        // An unsaved weekly choice is the user's: a reload after an add or a delete keeps it.
        if (!self->m_unsaved) {
            // Repeats are dropped because a toggle removes one entry only: with MONDAY held twice,
            // unticking it would leave the other copy and the row would stay ticked.
            QList<QString> weekdays;
            for (const QString &day : holiday->weekly)
                if (!weekdays.contains(day))
                    weekdays.append(day);
            self->m_selected = weekdays;
        }
        self->m_schedule = QList<ScheduleHoliday>(holiday->schedule.begin(), holiday->schedule.end());
        emit self->weekdaysChanged();
        emit self->scheduleChanged();
    } catch (const std::exception &e) {
        failure = FailureText::exception(e);
        qWarning().noquote() << "Error fetching holidays:" << *failure;
    }
    if (!self)
        co_return;
    if (failure)
        self->m_load.failed(*failure);
    else
        self->m_load.succeeded();
    emit self->loadingChanged();
    emit self->holidaysLoaded();
}

// removeOne reports whether the value was there; if not, it is appended. The flag records that a
// toggle took place, not a difference, so ticking and unticking a day still counts as unsaved.
void LabHolidaySettingsState::_toggleWeeklyHoliday(const QString &value)
{
    if (!m_selected.removeOne(value))
        m_selected.append(value);
    m_unsaved = true;
    emit weekdaysChanged();
}

// Days go out in the order they are held, not in week order: SUNDAY loaded and MONDAY ticked later
// gives SUNDAY, MONDAY. The explicit array makes an empty selection go out as [] and not null.
LabHolidaySettingsState::Json LabHolidaySettingsState::weeklyBody() const
{
    Json weekdays = Json::array();
    for (const QString &day : m_selected)
        weekdays.push_back(day.toStdString());
    return {{"vertical", "LAB_TEST"}, {"entityId", m_labId.toStdString()}, {"weekdays", weekdays}};
}

LabHolidaySettingsState::Json LabHolidaySettingsState::scheduleBody(
    const QDate &first, const QDate &last) const
{
    return {{"vertical", "LAB_TEST"}, {"entityId", m_labId.toStdString()},
        {"start", first.toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
        {"end", last.toString(QStringLiteral("yyyy-MM-dd")).toStdString()}};
}

QCoro::Task<> LabHolidaySettingsState::_saveWeeklyHolidays()
{
    if (busy())
        co_return;
    auto updating = _updateWeeklyHolidays(weeklyBody());
    co_await std::move(updating);
}

// Marks the panel busy before the first wait, which makes a second save return early. A refusal
// and an exception both reach the end, where the mark is cleared.
QCoro::Task<> LabHolidaySettingsState::_updateWeeklyHolidays(Json body)
{
    QPointer<LabHolidaySettingsState> self(this);
    setBusy(true);
    try {
        ProviderApi api;
        auto call = api.updateWeeklyHolidays(std::move(body));
        const ApiResponse<Json> answer = co_await std::move(call);
        if (!self)
            co_return;
        if (answer.success) {
            // The flag must be down before the reload's answer is handled, or _fetchHolidays would
            // keep the local selection instead of the server's. The reload is not awaited, so it
            // does not hold up the outcome or the busy mark.
            self->m_unsaved = false;
            emit self->weekdaysChanged();
            self->_fetchHolidays();
        }
        self->showOutcome(answer.success, answer.message);
    } catch (const std::exception &e) {
        if (self)
            self->showFailure(e);
    }
    if (!self)
        co_return;
    self->setBusy(false);
}

QCoro::Task<> LabHolidaySettingsState::_addScheduleHoliday()
{
    QPointer<LabHolidaySettingsState> self(this);
    const QDate today = (m_clock ? m_clock() : QDateTime::currentDateTime()).date();
    // With today at 2026-01-05 the last day offered is 2027-01-05, for both pickers.
    const QDate lastOffered = today.addDays(365);
    auto pickingFirst = pickDate(today, today, lastOffered);
    const std::optional<QDate> first = co_await std::move(pickingFirst);
    if (!self || !first)
        co_return;
    // The second picker opens on the first day and is offered nothing earlier; picking the same
    // day twice gives a one-day holiday.
    auto pickingLast = self->pickDate(*first, *first, lastOffered);
    const std::optional<QDate> last = co_await std::move(pickingLast);
    if (!self || !last)
        co_return;
    if (*last < *first) {
        self->showPlainError(endBeforeStartText());
        co_return;
    }
    auto asking = self->_showConfirmHolidayDialog(*first, *last);
    const bool yes = co_await std::move(asking);
    if (!self || !yes)
        co_return;
    self->_createScheduleHoliday(self->scheduleBody(*first, *last));
}

QString LabHolidaySettingsState::confirmText(const QDate &first, const QDate &last)
{
    const QString pattern = QStringLiteral("MMM d, yyyy");
    return QStringLiteral("Selected Dates:\n%1 - %2\n\nDo you want to add this holiday?")
        .arg(enUs().toString(first, pattern), enUs().toString(last, pattern));
}

QCoro::Task<bool> LabHolidaySettingsState::_showConfirmHolidayDialog(QDate first, QDate last)
{
    return confirm(
        {{QStringLiteral("codePoint"), 0xE063}, {QStringLiteral("tone"), QStringLiteral("primary")},
            {QStringLiteral("title"), QStringLiteral("Confirm Holiday")},
            {QStringLiteral("message"), confirmText(first, last)},
            {QStringLiteral("confirmText"), QStringLiteral("Confirm")}});
}

QCoro::Task<> LabHolidaySettingsState::_createScheduleHoliday(Json body)
{
    return sendAndReload(QPointer<LabHolidaySettingsState>(this), [body = std::move(body)](ProviderApi &api) {
        return api.addScheduleHoliday(body);
    });
}

// Shared by add and delete. Being static, it reaches the panel only through the guarded pointer.
// An answer without success is shown but starts no reload.
QCoro::Task<> LabHolidaySettingsState::sendAndReload(QPointer<LabHolidaySettingsState> self,
    std::function<QCoro::Task<ApiResponse<Json>>(ProviderApi &)> request)
{
    try {
        ProviderApi api;
        auto call = request(api);
        const ApiResponse<Json> answer = co_await std::move(call);
        if (!self)
            co_return;
        if (answer.success)
            self->_fetchHolidays();
        self->showOutcome(answer.success, answer.message);
    } catch (const std::exception &e) {
        if (self)
            self->showFailure(e);
    }
}

void LabHolidaySettingsState::removeScheduledHoliday(int index)
{
    if (index >= 0 && index < m_schedule.size())
        _removeScheduledHoliday(m_schedule.at(index));
}

// Takes the holiday by value: a reload may replace m_schedule while the dialog is open, and an
// index into the list could then mean another entry or none.
QCoro::Task<> LabHolidaySettingsState::_removeScheduledHoliday(ScheduleHoliday holiday)
{
    QPointer<LabHolidaySettingsState> self(this);
    auto asking
        = confirm({{QStringLiteral("codePoint"), 0xE193}, {QStringLiteral("tone"), QStringLiteral("error")},
            {QStringLiteral("title"), QStringLiteral("Remove Holiday")},
            {QStringLiteral("message"), QStringLiteral("Are you sure you want to remove this holiday?")},
            {QStringLiteral("confirmText"), QStringLiteral("Remove")}});
    const bool yes = co_await std::move(asking);
    if (!self || !yes)
        co_return;
    self->_deleteScheduleHoliday(holiday->id);
}

QCoro::Task<> LabHolidaySettingsState::_deleteScheduleHoliday(qint64 id)
{
    return sendAndReload(QPointer<LabHolidaySettingsState>(this), [labId = m_labId, id](ProviderApi &api) {
        return api.deleteHoliday(labId, id);
    });
}

QString LabHolidaySettingsState::_formatDateRange(const QString &start, const QString &end)
{
    const QDate first = dayOf(start);
    const QDate last = dayOf(end);
    // One bad end is enough to show both texts as received: 2026-02-30 is no real day, so a range
    // starting there keeps its raw form at both ends.
    if (!first.isValid() || !last.isValid())
        return start + QStringLiteral(" - ") + end;
    return dayText(first) + QStringLiteral(" - ") + dayText(last);
}

QString LabHolidaySettingsState::formatDateRange(const QString &start, const QString &end)
{
    return _formatDateRange(start, end);
}

QCoro::Task<std::optional<QDate>> LabHolidaySettingsState::pickDate(QDate initial, QDate first, QDate last)
{
    if (m_pickDate)
        return m_pickDate(initial, first, last);
    return DatePicker::pick(view(), initial, first, last);
}

QCoro::Task<bool> LabHolidaySettingsState::confirm(QVariantMap dialog)
{
    // A replacement gets the map as the caller built it; the cancel text is added only for the
    // real dialog.
    if (m_confirm) {
        auto asking = m_confirm(std::move(dialog));
        co_return co_await std::move(asking);
    }
    dialog.insert(QStringLiteral("cancelText"), WidgetHelper::cancelText());
    PresentationRequest *request
        = PresentationRequest::ownView(QStringLiteral("HolidayConfirmDialog"), dialog);
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, view());
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // Only a real boolean true counts. No answer gives false, and so does another type, such as
    // the text "true", which toBool alone would accept.
    co_return value && value->typeId() == QMetaType::Bool && value->toBool();
}

void LabHolidaySettingsState::showPlainError(const QString &text)
{
    // The toast needs a view, but the signal goes out either way.
    if (view()) {
        Toast toast;
        toast.message = text;
        toast.background = FixedColors::red;
        toast.foreground = Qt::white;
        WidgetHelper::showToast(view(), toast);
    }
    emit messageShown(text, MessageKind::Error);
}

} // namespace halvo
