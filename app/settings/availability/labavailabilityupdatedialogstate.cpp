/*
 * Holds the choices made in the dialog and derives its texts, tiles, chips and colours from them
 * on each read. The constructor fills the choices from the current record; selectStatus,
 * togglePreset and the two pickers then alter them and emit changed, so that QML reads the derived
 * properties again. On handleUpdate the choices become a request, the action is awaited, and
 * closeRequested follows. Coroutines that wait for a picker or the action check a QPointer before
 * touching members again, because the dialog may be gone by then.
 */
#include "settings/availability/labavailabilityupdatedialogstate.h"

#include "settings/availability/labavailabilitycardstate.h"
#include "shell/common/datepickerstate.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/semanticcolors.h"

#include <QLocale>

namespace halvo {

namespace {

const QLocale &enUs()
{
    // Built once, on first use, and fixed to US English so that dates match the dialog's English
    // texts on a system set to another language.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Gives the name under which _buildStatusGrid looks up the status's icon in the Material set. A
// value outside the enum gets the icon of ACCEPTING_ORDERS.
const char *iconNameOf(EOperationalStatus status)
{
    switch (status) {
    case EOperationalStatus::ACCEPTING_ORDERS:
        return "check_circle_outline";
    case EOperationalStatus::TEMPORARILY_UNAVAILABLE:
        return "access_time";
    case EOperationalStatus::BUSY:
        return "engineering_outlined";
    case EOperationalStatus::CLOSED:
        return "cancel_outlined";
    case EOperationalStatus::HOLIDAY:
        return "beach_access";
    case EOperationalStatus::MAINTENANCE:
        return "build_circle_outlined";
    case EOperationalStatus::EMERGENCY:
        return "warning_amber_outlined";
    }
    return "check_circle_outline";
}

QString dateText(const QDate &date)
{
    // The day has two digits here, as in "Mar 05, 2025", unlike the card's short form "Mar 5".
    return enUs().toString(date, QStringLiteral("MMM dd, yyyy"));
}

} // namespace

// The status and the reason are read from m_availability, not from the parameter, which has been
// moved from by then. This works because the class declares m_availability before them, and
// members are initialised in declaration order; keep that order.
LabAvailabilityUpdateDialogState::LabAvailabilityUpdateDialogState(
    LabAvailabilityResponse availability, UpdateAction action, QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
    , m_availability(std::move(availability))
    , m_action(std::move(action))
    , m_status(m_availability->currentStatus)
    , m_reason(m_availability->statusReason.value_or(QString()))
{
    // The until-time goes back as a local date-time: a zoned value is shown in local time.
    if (std::optional<DateTime> until = m_availability.temporaryUntilDateTime()) {
        // Date and time must both come from the converted value: at UTC+2, 22:30 UTC on March 5 is
        // 00:30 on March 6. Seconds are dropped.
        const DateTime local = until->isUtc() ? until->toLocal() : *until;
        m_customDate = QDate(local.year(), local.month(), local.day());
        m_customTime = QTime(local.hour(), local.minute());
        // A stored until-time of a temporary unavailability is a custom one: saving again keeps it.
        if (m_status == EOperationalStatus::TEMPORARILY_UNAVAILABLE)
            m_preset = DurationPreset::CUSTOM;
    } else {
        // Without a stored end the time starts at 18:00, while the date stays unset until one is
        // picked.
        m_customTime = QTime(18, 0);
    }
}

// Replaces the picker dialogs. An empty function leaves the built-in DatePicker or TimePicker in
// use.
void LabAvailabilityUpdateDialogState::setPickers(PickDate pickDate, PickTime pickTime)
{
    m_pickDate = std::move(pickDate);
    m_pickTime = std::move(pickTime);
}

QString LabAvailabilityUpdateDialogState::selectedStatusValue() const
{
    return enumName(m_status);
}

QList<AvailabilityStatusTile> LabAvailabilityUpdateDialogState::_buildStatusGrid() const
{
    QList<AvailabilityStatusTile> tiles;
    // The tile's value is the enum name, the form that selectStatus and statusColorForDisplay
    // parse again. The selected mark is worked out from m_status on each build, so the tiles keep
    // no state of their own.
    for (EOperationalStatus status : allValues<EOperationalStatus>())
        tiles.append({enumName(status), LabAvailabilityCardState::statusTitle(status),
            IconHelper::getAppIconData(QString::fromLatin1(iconNameOf(status)), QStringLiteral("Material")),
            status == m_status});
    return tiles;
}

QList<AvailabilityStatusTile> LabAvailabilityUpdateDialogState::buildStatusGrid() const
{
    return _buildStatusGrid();
}

QVariantList LabAvailabilityUpdateDialogState::statusTileList() const
{
    // QML gets the tiles as a list of variants, each wrapping one gadget value whose properties a
    // delegate can read.
    QVariantList out;
    for (const AvailabilityStatusTile &tile : _buildStatusGrid())
        out.append(QVariant::fromValue(tile));
    return out;
}

QString LabAvailabilityUpdateDialogState::presetLabel(DurationPreset preset)
{
    switch (preset) {
    case DurationPreset::MINUTES_30:
        return QStringLiteral("30 minutes");
    case DurationPreset::HOUR_1:
        return QStringLiteral("1 hour");
    case DurationPreset::HOURS_6:
        return QStringLiteral("6 hours");
    case DurationPreset::HOURS_12:
        return QStringLiteral("12 hours");
    case DurationPreset::HOURS_24:
        return QStringLiteral("24 hours");
    case DurationPreset::DAYS_2:
        return QStringLiteral("2 days");
    case DurationPreset::CUSTOM:
        return QStringLiteral("Custom");
    }
    return {};
}

QList<DurationPresetChip> LabAvailabilityUpdateDialogState::_buildTemporaryOptions() const
{
    QList<DurationPresetChip> chips;
    // An empty m_preset equals no preset, so with nothing chosen no chip is marked.
    for (DurationPreset preset : allValues<DurationPreset>())
        chips.append({enumName(preset), presetLabel(preset), m_preset == preset});
    return chips;
}

QList<DurationPresetChip> LabAvailabilityUpdateDialogState::buildTemporaryOptions() const
{
    return _buildTemporaryOptions();
}

QVariantList LabAvailabilityUpdateDialogState::presetChipList() const
{
    QVariantList out;
    for (const DurationPresetChip &chip : _buildTemporaryOptions())
        out.append(QVariant::fromValue(chip));
    return out;
}

bool LabAvailabilityUpdateDialogState::showsCustom() const
{
    // The preset alone is not enough: the custom fields belong to the temporary status and are
    // hidden with its other options.
    return showsTemporaryOptions() && m_preset == DurationPreset::CUSTOM;
}

QString LabAvailabilityUpdateDialogState::dateButtonText() const
{
    return m_customDate ? dateText(*m_customDate) : QStringLiteral("Select date");
}

QString LabAvailabilityUpdateDialogState::timeButtonText() const
{
    return m_customTime ? TimePickerState::timeTextOf(*m_customTime) : QStringLiteral("Select time");
}

QString LabAvailabilityUpdateDialogState::untilText() const
{
    // The sentence needs both parts, so it stays empty until a date has been picked as well as a
    // time.
    if (!showsCustom() || !m_customDate || !m_customTime)
        return {};
    return QStringLiteral("Lab will be unavailable until ") + dateText(*m_customDate) + QStringLiteral(" at ")
        + TimePickerState::timeTextOf(*m_customTime);
}

QString LabAvailabilityUpdateDialogState::presetText() const
{
    // CUSTOM is left to untilText, so at most one of the two summary lines has text at a time.
    if (!showsTemporaryOptions() || !m_preset || *m_preset == DurationPreset::CUSTOM)
        return {};
    return QStringLiteral("Unavailable for ") + presetLabel(*m_preset).toLower();
}

QString LabAvailabilityUpdateDialogState::reasonLabel() const
{
    // The reason is only recommended: request accepts an empty one and leaves it out.
    return m_status == EOperationalStatus::ACCEPTING_ORDERS ? QStringLiteral("Reason ")
                                                            : QStringLiteral("Reason (Recommended)");
}

QString LabAvailabilityUpdateDialogState::_getHintText() const
{
    switch (m_status) {
    case EOperationalStatus::TEMPORARILY_UNAVAILABLE:
        return QStringLiteral("E.g., Staff shortage, equipment maintenance...");
    case EOperationalStatus::MAINTENANCE:
        return QStringLiteral("E.g., System upgrade, equipment repair...");
    case EOperationalStatus::EMERGENCY:
        return QStringLiteral("Please provide emergency details...");
    default:
        return QStringLiteral("Add a note about why this change is being made...");
    }
}

QString LabAvailabilityUpdateDialogState::hintText() const
{
    return _getHintText();
}

void LabAvailabilityUpdateDialogState::setReason(const QString &reason)
{
    // An unchanged text emits nothing, which stops a two-way binding from echoing. The reason has
    // its own signal, so typing does not make the tiles and chips be rebuilt.
    if (reason == m_reason)
        return;
    m_reason = reason;
    emit reasonChanged();
}

QString LabAvailabilityUpdateDialogState::_getButtonText() const
{
    return m_status == EOperationalStatus::ACCEPTING_ORDERS ? QStringLiteral("Accept Orders")
                                                            : QStringLiteral("Update Status");
}

QString LabAvailabilityUpdateDialogState::buttonText() const
{
    return _getButtonText();
}

QColor LabAvailabilityUpdateDialogState::_getStatusColorForDisplay(const QString &status, bool dark) const
{
    const SemanticColors &colors = LabAvailabilityCardState::colorsOf(dark);
    // A name that matches no status is treated as ACCEPTING_ORDERS and gets the success colour.
    switch (enumFromName<EOperationalStatus>(status).value_or(EOperationalStatus::ACCEPTING_ORDERS)) {
    case EOperationalStatus::ACCEPTING_ORDERS:
        return colors.success;
    case EOperationalStatus::TEMPORARILY_UNAVAILABLE:
        return colors.warning;
    case EOperationalStatus::BUSY:
        return colors.tertiary;
    case EOperationalStatus::CLOSED:
        // This status and the two below use fixed colour pairs instead of theme colours, the
        // lighter of each pair on the dark theme.
        return dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x61, 0x61, 0x61);
    case EOperationalStatus::HOLIDAY:
        return dark ? QColor(0xBA, 0x68, 0xC8) : QColor(0x7B, 0x1F, 0xA2);
    case EOperationalStatus::MAINTENANCE:
        return dark ? QColor(0x64, 0xB5, 0xF6) : QColor(0x19, 0x76, 0xD2);
    case EOperationalStatus::EMERGENCY:
        return colors.error;
    }
    return colors.success;
}

QColor LabAvailabilityUpdateDialogState::statusColorForDisplay(const QString &status, bool dark) const
{
    return _getStatusColorForDisplay(status, dark);
}

QColor LabAvailabilityUpdateDialogState::_getButtonColor(bool dark) const
{
    const SemanticColors &colors = LabAvailabilityCardState::colorsOf(dark);
    switch (m_status) {
    case EOperationalStatus::ACCEPTING_ORDERS:
        return colors.success;
    case EOperationalStatus::TEMPORARILY_UNAVAILABLE:
        return colors.warning;
    case EOperationalStatus::EMERGENCY:
        return colors.error;
    // BUSY, CLOSED, HOLIDAY and MAINTENANCE share the primary colour. _getButtonForegroundColor
    // lists the same four, so a status given its own colour here needs a look there too.
    default:
        return colors.primary;
    }
}

QColor LabAvailabilityUpdateDialogState::buttonColor(bool dark) const
{
    return _getButtonColor(dark);
}

QColor LabAvailabilityUpdateDialogState::_getButtonForegroundColor(bool dark) const
{
    switch (m_status) {
    case EOperationalStatus::BUSY:
    case EOperationalStatus::CLOSED:
    case EOperationalStatus::HOLIDAY:
    case EOperationalStatus::MAINTENANCE:
        // These are the statuses whose button has the primary colour; their text turns black on
        // the dark theme, while the others keep white on both.
        return dark ? QColor(Qt::black) : QColor(Qt::white);
    default:
        return QColor(Qt::white);
    }
}

QColor LabAvailabilityUpdateDialogState::buttonForegroundColor(bool dark) const
{
    return _getButtonForegroundColor(dark);
}

void LabAvailabilityUpdateDialogState::selectStatus(const QString &status)
{
    const std::optional<EOperationalStatus> chosen = enumFromName<EOperationalStatus>(status);
    // Unknown names are ignored, and so is any choice made while an update is being sent.
    if (!chosen || busy())
        return;
    m_status = *chosen;
    // A preset has meaning only for the temporary status, so leaving that status drops it and the
    // request cannot carry it along. The custom date and time are kept and show again if the user
    // returns and picks CUSTOM.
    if (m_status != EOperationalStatus::TEMPORARILY_UNAVAILABLE)
        m_preset.reset();
    emit changed();
}

void LabAvailabilityUpdateDialogState::togglePreset(const QString &preset)
{
    const std::optional<DurationPreset> chosen = enumFromName<DurationPreset>(preset);
    if (!chosen || busy())
        return;
    // Compares two optionals; chosen holds a value here, so an empty m_preset never matches and
    // the chip is selected.
    if (m_preset == chosen)
        m_preset.reset();
    else
        m_preset = chosen;
    emit changed();
}

QDateTime LabAvailabilityUpdateDialogState::now() const
{
    // Both the first day offered by the date picker and the past check in request use this, so a
    // clock set through setClock moves them together.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QCoro::Task<> LabAvailabilityUpdateDialogState::_selectDate()
{
    QPointer<LabAvailabilityUpdateDialogState> self(this);
    const QDate today = now().date();
    const QDate initial = m_customDate.value_or(today);
    // The picker gets today as its first day and the day 365 days later as its last: from March 5,
    // 2025 to March 5, 2026. Today is included, so an hour that has already passed can still be
    // chosen; request checks for that.
    auto picking = m_pickDate ? m_pickDate(initial, today, today.addDays(365))
                              : DatePicker::pick(view(), initial, today, today.addDays(365));
    const std::optional<QDate> day = co_await std::move(picking);
    // A picker closed without a choice gives no day, and the earlier date stays.
    if (!self || !day)
        co_return;
    self->m_customDate = *day;
    emit self->changed();
}

QCoro::Task<> LabAvailabilityUpdateDialogState::_selectTime()
{
    QPointer<LabAvailabilityUpdateDialogState> self(this);
    const QTime initial = m_customTime.value_or(QTime(18, 0));
    auto picking = m_pickTime ? m_pickTime(initial) : TimePicker::pick(view(), initial);
    const std::optional<QTime> time = co_await std::move(picking);
    // As with the date, no choice leaves the earlier time in place.
    if (!self || !time)
        co_return;
    self->m_customTime = *time;
    emit self->changed();
}

std::optional<QDateTime> LabAvailabilityUpdateDialogState::customUntil() const
{
    // Gives a value only when the custom fields are in effect and both are filled; a date left
    // over from an earlier choice is otherwise ignored.
    if (m_status != EOperationalStatus::TEMPORARILY_UNAVAILABLE || m_preset != DurationPreset::CUSTOM
        || !m_customDate || !m_customTime)
        return std::nullopt;
    // Built in local time, to match what the buttons show, and with zero seconds because the
    // choice goes down to the minute.
    return QDateTime(*m_customDate, QTime(m_customTime->hour(), m_customTime->minute(), 0));
}

std::optional<LabAvailabilityUpdateRequest> LabAvailabilityUpdateDialogState::request() const
{
    const std::optional<QDateTime> until = customUntil();
    // The seconds matter here: at 18:00:20 a choice of 18:00 means 18:00:00 and is refused, while
    // 18:01 passes. A time equal to now passes too.
    if (until && *until < now())
        return std::nullopt;
    std::optional<DurationPreset> preset = m_preset;
    // CUSTOM is sent as an end time and not as a preset. Since an end time exists only under
    // CUSTOM, a request never carries both.
    if (preset == DurationPreset::CUSTOM)
        preset.reset();
    return LabAvailabilityUpdateRequest::create(m_availability->labId, m_status,
        m_reason.isEmpty() ? std::nullopt : std::optional<QString>(m_reason), preset,
        until ? std::optional<DateTime>(DateTime::fromQDateTime(*until)) : std::nullopt);
}

QCoro::Task<> LabAvailabilityUpdateDialogState::_handleUpdate()
{
    // A second press while the first update is still waiting does nothing, so one press sends one
    // request.
    if (busy())
        co_return;
    QPointer<LabAvailabilityUpdateDialogState> self(this);
    setBusy(true);
    const std::optional<LabAvailabilityUpdateRequest> built = request();
    if (!built) {
        // No request means that the custom time has passed. The dialog stays open and is released
        // again, so the user can correct the time.
        showMessage(LabAvailabilityCardState::plainToast(pastTimeText(), false), MessageKind::Error);
        setBusy(false);
        co_return;
    }
    // The task returns no result, so the dialog closes after a failed update as well; the card's
    // action shows the outcome as a message itself. With no action set, it closes at once.
    if (m_action) {
        auto sending = m_action(*built);
        co_await std::move(sending);
    }
    // The wait can outlast the dialog, so members are reached only through self from here on.
    if (!self)
        co_return;
    self->setBusy(false);
    emit self->closeRequested();
}

} // namespace halvo
