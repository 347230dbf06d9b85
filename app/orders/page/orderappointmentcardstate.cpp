/*
 * Works out what the appointment card shows from one order record and runs its two server
 * requests. The text and badge getters read the held order afresh and fall back to a default when
 * it is empty, while the buttons depend on what the server currently allows. A reminder goes
 * straight to the API; a reschedule passes through slot picker, confirmation and, where the event
 * demands it, remarks before the request. Both run as coroutines on the card, so after a wait they
 * look at a guarded pointer before touching members, and a busy flag turns away a second request.
 */
#include "orders/page/orderappointmentcardstate.h"

#include "backend/api/laborderapi.h"
#include "backend/helpers/datehelper.h"
#include "orders/page/ordercardparts.h"
#include "orders/sheets/slotwidgetcallbacks.h"
#include "shell/common/failuretext.h"
#include "shell/common/orderremarksstate.h"
#include "shell/feedback/contextnavigator.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"

#include <QDate>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

} // namespace

OrderAppointmentCardState::OrderAppointmentCardState(QObject *parent)
    : OrderPageCardState(parent)
{
}

void OrderAppointmentCardState::setOrder(const OrderRecord &order)
{
    // Setting an equal order emits nothing, so bindings on the card are not evaluated again for no
    // change.
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
}

std::optional<LabOrderEvent> OrderAppointmentCardState::_event() const
{
    if (m_order.isEmpty())
        return std::nullopt;
    // The event found here decides more than whether rescheduling is offered: it also supplies the
    // confirmation texts and says whether remarks are required.
    return OrderAllowed::event(*m_order.item(), QString::fromLatin1(kRescheduleEvent));
}

std::optional<LabOrderAction> OrderAppointmentCardState::_action() const
{
    if (m_order.isEmpty())
        return std::nullopt;
    return OrderAllowed::action(*m_order.item(), QString::fromLatin1(kReminderAction));
}

QString OrderAppointmentCardState::dateText() const
{
    // The emptiness test must come first, as item() is dereferenced right after it.
    if (m_order.isEmpty() || !(*m_order.item())->appointmentDate)
        return notScheduled();
    return DateHelper::toReadableDate(*(*m_order.item())->appointmentDate);
}

bool OrderAppointmentCardState::hasTime() const
{
    return !m_order.isEmpty() && (*m_order.item())->slot.has_value();
}

QString OrderAppointmentCardState::timeText() const
{
    // hasTime() covers both an empty order and a missing slot, which makes the two dereferences
    // below valid.
    if (!hasTime())
        return {};
    const AppointmentSlot &slot = *(*m_order.item())->slot;
    return slot->startAt + QStringLiteral(" \u2013 ") + slot->endAt;
}

bool OrderAppointmentCardState::showsPatientBadge() const
{
    return !m_order.isEmpty() && (*m_order.item())->slotBookedByConsumer == true;
}

QString OrderAppointmentCardState::rescheduleBadge() const
{
    // A missing count is taken as 0, for which rescheduleCountText() gives an empty string and so
    // no badge.
    return m_order.isEmpty() ? QString()
                             : rescheduleCountText((*m_order.item())->reScheduleCount.value_or(0));
}

QString OrderAppointmentCardState::reasonBadge() const
{
    if (m_order.isEmpty())
        return {};
    const std::optional<QString> &reason = (*m_order.item())->rescheduleReason;
    return reason && !reason->isEmpty() ? QStringLiteral("Reason: ") + *reason : QString();
}

bool OrderAppointmentCardState::showsPendingNotice() const
{
    return !m_order.isEmpty() && (*m_order.item())->stage == QLatin1String("RESCHEDULE_PENDING");
}

QString OrderAppointmentCardState::rescheduleCountText(qint64 count)
{
    if (count <= 0)
        return {};
    return QStringLiteral("Rescheduled %1 time%2")
        .arg(count)
        .arg(count >= 2 ? QStringLiteral("s") : QString());
}

std::optional<QString> OrderAppointmentCardState::pickerPresetDate(
    const std::optional<QString> &appointmentDate)
{
    if (!appointmentDate)
        return std::nullopt;
    const QString text = appointmentDate->trimmed();
    // Text already in the backend's form is returned after trimming: " 2025-03-04 " gives
    // "2025-03-04". An impossible date such as "2025-02-30" has the right length but fails
    // isValid() and goes on to the conversion below.
    if (text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid())
        return text;
    try {
        return DateHelper::toBackendDateString(text);
    } catch (const std::exception &) {
        // A date that cannot be converted only costs the picker its preset; the sheet still opens.
        return std::nullopt;
    }
}

JsonObject OrderAppointmentCardState::rescheduleMetadata(const QString &date, const AppointmentSlot &slot)
{
    Json metadata = Json::object();
    // toStdString() yields UTF-8, the encoding nlohmann::json expects of its strings.
    metadata["requestedDate"] = date.toStdString();
    metadata["requestedSlotId"] = slot->id.toStdString();
    metadata["requestedSlotStartAt"] = slot->startAt.toStdString();
    metadata["requestedSlotEndAt"] = slot->endAt.toStdString();
    return JsonObject(std::move(metadata));
}

void OrderAppointmentCardState::tapReschedule()
{
    if (m_rescheduling || !_canReschedule())
        return;
    // The sheet only collects a slot; the request starts later, when the picker's callback reaches
    // selectSlot().
    _showSlotBottomSheet();
}

void OrderAppointmentCardState::tapRemind()
{
    if (m_reminding || !_canSendReminder())
        return;
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. The busy flag is therefore set before this call returns.
    _sendReminder();
}

QCoro::Task<> OrderAppointmentCardState::_sendReminder()
{
    QPointer<OrderAppointmentCardState> self(this);
    if (m_order.isEmpty())
        co_return;
    // Held locally because setOrder() may replace m_order during the wait.
    const LabOrderItem order = *m_order.item();
    m_reminding = true;
    emit actionsChanged();
    std::optional<ApiResponse<Json>> answer;
    QString failure;
    try {
        LabOrderApi api;
        auto call = api.performUtilityAction(QString::fromLatin1(kReminderAction), order->labId, order->id);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        // The text is saved here since the exception ends with its handler; an unset answer then
        // marks the failed call below.
        failure = FailureText::exception(e);
    }
    if (!self)
        co_return;
    if (!answer)
        showMessage(QStringLiteral("Error sending reminder: ") + failure, MessageKind::Error);
    else if (answer->success)
        showMessage(QStringLiteral("Reminder sent to patient"), MessageKind::Success);
    else
        showMessage(answer->message, MessageKind::Error);
    m_reminding = false;
    emit actionsChanged();
}

void OrderAppointmentCardState::_showSlotBottomSheet()
{
    if (m_order.isEmpty())
        return;
    const LabOrderItem order = *m_order.item();
    // Created once, owned by the card and reused; both callbacks are set again at each opening.
    if (!m_pickerCallbacks)
        m_pickerCallbacks = new SlotWidgetCallbacks(this);
    QPointer<OrderAppointmentCardState> self(this);
    m_pickerCallbacks->onSlotSelected
        = [self](QString date, AppointmentSlot slot, LabOrderItem, QObject *picker) {
              // The guard covers a card destroyed while its picker is still open.
              if (self)
                  self->selectSlot(std::move(date), std::move(slot), QPointer<QObject>(picker));
          };
    m_pickerCallbacks->onClose = [](QObject *picker) {
        ContextNavigator::maybePopFrom(picker);
    };
    const std::optional<QString> preset = pickerPresetDate(order->appointmentDate);
    const QString slotId = order->slot ? (*order->slot)->id : QString();
    WidgetHelper::showBottomSheetOrDialog(
        SlotWidgetCallbacks::content(m_pickerCallbacks, m_order, preset.value_or(QString()), slotId), view());
}

// The parameters are taken by value because the coroutine still uses them after its waits, when a
// caller's references could be gone.
QCoro::Task<> OrderAppointmentCardState::_onSlotSelected(
    QString date, AppointmentSlot slot, QPointer<QObject> picker)
{
    QPointer<OrderAppointmentCardState> self(this);
    if (m_rescheduling || m_order.isEmpty())
        co_return;
    const std::optional<LabOrderEvent> event = _event();
    const auto confirmationTitle = event ? (*event)->confirmationTitle : std::nullopt;
    const auto confirmationMessage = event ? (*event)->confirmationMessage : std::nullopt;
    auto asking = WidgetHelper::confirmAction(view(),
        confirmationTitle.value_or(QStringLiteral("Confirm Reschedule")),
        confirmationMessage.value_or(QStringLiteral("Are you sure you want to request a reschedule?")));
    const std::optional<bool> yes = co_await std::move(asking);
    // Both a refusal and a dialog closed without an answer (nullopt) stop here, leaving the picker
    // open for another choice.
    if (!self || yes != true)
        co_return;
    // The picker may have gone during the confirmation, in which case the pointer is null.
    if (picker)
        ContextNavigator::popFrom(picker);
    std::optional<QString> remarks;
    if (event && (*event)->requiresRemarks) {
        auto prompting = _promptRemarks(event);
        remarks = co_await std::move(prompting);
        // No remarks from the prompt means cancelled. An event that needs none skips this block
        // and sends nullopt.
        if (!self || !remarks)
            co_return;
    }
    // Checked again because the order may have been cleared, or another selection may have begun
    // its request, while the dialogs were open; the busy flag is set only below.
    if (m_rescheduling || m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    m_rescheduling = true;
    emit actionsChanged();
    std::optional<ApiResponse<LabOrderItem>> answer;
    QString failure;
    try {
        LabOrderApi api;
        auto call = api.performTransition(QString::fromLatin1(kRescheduleEvent), order->labId, order->id,
            remarks, rescheduleMetadata(date, slot));
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = FailureText::exception(e);
    }
    if (!self)
        co_return;
    if (answer) {
        showMessage(answer->message, kindOf(answer->success));
        // The message is read before the data is moved out. A refused request hands out nothing,
        // so the shown order stays as it is.
        if (answer->success)
            handOrder(OrderRecord(std::move(answer->data)));
    } else {
        showMessage(QStringLiteral("Error requesting reschedule: ") + failure, MessageKind::Error);
    }
    // Handing out the order runs code outside this class, so the card is checked once more before
    // its members are used.
    if (self) {
        m_rescheduling = false;
        emit actionsChanged();
    }
}

QCoro::Task<> OrderAppointmentCardState::selectSlot(
    QString date, AppointmentSlot slot, QPointer<QObject> picker)
{
    return _onSlotSelected(std::move(date), std::move(slot), std::move(picker));
}

QCoro::Task<std::optional<QString>> OrderAppointmentCardState::_promptRemarks(
    std::optional<LabOrderEvent> event)
{
    const auto title = event ? (*event)->confirmationTitle : std::nullopt;
    const auto hint = event ? (*event)->remarksPrompt : std::nullopt;
    return OrderRemarksState::ask(view(), title.value_or(QStringLiteral("Add a reason")),
        hint.value_or(QStringLiteral("Reason for reschedule\u2026")));
}

} // namespace halvo
