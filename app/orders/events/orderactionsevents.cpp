// The card's events: what a tap on a quick action does, the sheets by code and the transitions.

#include "orders/events/orderactionscardstate.h"

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "backend/helpers/datehelper.h"
#include "orders/events/orderactionpayload.h"
#include "orders/list/labordercardstate.h"
#include "orders/sheets/agentselectorstate.h"
#include "orders/sheets/orderinfosheets.h"
#include "orders/sheets/ordersheets.h"
#include "orders/sheets/slotwidgetstate.h"
#include "shell/feedback/contextnavigator.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

using OrderActionPayload::segment;

namespace {

// "ASSIGN_AGENT": the phlebotomists for a home collection, else the technicians; the agent
// picked goes out with the service type as its kind.
QCoro::Task<> openAgentSelector(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    // The card is held weakly, and order() may be called only once it is known to exist. The
    // payload has no name because this sheet doesn't use it.
    if (!self || self->order().isEmpty())
        co_return;
    const LabOrderItem order = *self->order().item();
    // Taken before the wait, so the payload below carries the service type by which the kind of
    // agent was chosen.
    const QString serviceType = order->serviceType->value;
    const auto kind = serviceType == QLatin1String("HOME_COLLECTION") ? AgentSelectorState::Kind::Phlebotomist
                                                                      : AgentSelectorState::Kind::Technician;
    auto picking = AgentSelectorState::pick(self->view(), kind, order->labId);
    const std::optional<AgentOption> agent = co_await std::move(picking);
    // The card may have gone while the selector was open, and no agent means that nothing was
    // picked; either way nothing is sent.
    if (!self || !agent)
        co_return;
    // "agentType" is the order's service type itself, not the selector's kind: a home collection
    // sends "HOME_COLLECTION".
    auto sending = self->callTransitionWithPayload(QStringLiteral("ASSIGN_AGENT"),
        JsonObject(Json{{"agentId", agent->value.toStdString()}, {"agentName", agent->label.toStdString()},
            {"agentType", serviceType.toStdString()}}));
    co_await std::move(sending);
}

// A sheet of the page on the card's order; the order it closes with goes to the page.
QCoro::Task<> openOrderSheet(QPointer<OrderActionsCardState> self, const char *view, QVariantMap more = {})
{
    if (!self || self->order().isEmpty())
        co_return;
    // `view` is turned into a QString before the first wait, so the raw pointer isn't needed while
    // the sheet is open.
    auto opening = OrderSheets::open(self->view(), QString::fromLatin1(view), self->order(), std::move(more));
    const std::optional<OrderRecord> updated = co_await std::move(opening);
    // Without an order from the sheet the page keeps what it has; handOrder runs only for a real
    // answer and a card that still exists.
    if (self && updated)
        self->handOrder(*updated);
}

// Fits openOrderSheet to the signature the table needs: a function pointer doesn't carry the
// default for `more`, and the payload is dropped here.
QCoro::Task<> openCompleteService(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    return openOrderSheet(std::move(self), OrderSheets::kCompleteService);
}

// Serves both GENERATE_REPORT and GENERATE_PARTIAL_REPORT; the sheet isn't told which of the two
// codes opened it.
QCoro::Task<> openGenerateReport(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    return openOrderSheet(std::move(self), OrderSheets::kGenerateReport);
}

// A sheet of the order that hands nothing back.
QCoro::Task<> openInfoSheet(QPointer<OrderActionsCardState> self, QString view, QVariantMap properties)
{
    // An empty order stops these sheets too, although the order itself isn't passed on to them.
    if (!self || self->order().isEmpty())
        co_return;
    auto opening = OrderSheets::present(self->view(), std::move(view), std::move(properties));
    co_await std::move(opening);
}

// No payload becomes an invalid QVariant, which OrderActionPayload::fromVariant reads back as
// none, while a present one travels as a plain JsonObject.
QVariant payloadValue(const std::optional<JsonObject> &payload)
{
    return payload ? QVariant::fromValue(*payload) : QVariant();
}

} // namespace

QCoro::Task<> OrderActionsCardState::_dispatchEvent(LabOrderEvent event)
{
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    // Each id is encoded as one segment, so a slash inside it can't split the route: lab "L 1" and
    // order "A/7" give "/order/L%201/A%2F7".
    const QString detail = QStringLiteral("/order/") + segment(order->labId) + u'/' + segment(order->id);
    if (event->actionType == QLatin1String("BOTTOM_SHEET")) {
        // An event brings no payload of its own, so sheets opened from here get none.
        auto opening = _openBottomSheet(event->event, std::nullopt);
        co_await std::move(opening);
    } else if (event->actionType == QLatin1String("PAYMENT_SHEET")) {
        push(detail + QStringLiteral("/payment"));
    } else if (event->actionType == QLatin1String("NAVIGATE_TO_DETAIL")) {
        push(detail);
    } else {
        // Every other action type ends here, the button kinds that eventChips fills with colour
        // among them.
        auto calling = _callTransition(event);
        co_await std::move(calling);
    }
}

QCoro::Task<> OrderActionsCardState::_openBottomSheet(QString code, std::optional<JsonObject> payload)
{
    // The sheets by code; a code without one runs its transition on a substitute event.
    using Opener = QCoro::Task<> (*)(QPointer<OrderActionsCardState>, std::optional<JsonObject>);
    // Built once, on the first call, and shared by all cards. The lambdas capture nothing, which
    // lets them convert to the plain function pointer type, so the card has to come in as an
    // argument.
    static const QHash<QString, Opener> sheets = {
        {QStringLiteral("ASSIGN_AGENT"), &openAgentSelector},
        {QStringLiteral("SCHEDULED"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
                // The code goes along because both slot entries open the same picker and differ
                // only in the event sent after the choice.
                return openSlotSheet(self, QStringLiteral("SCHEDULED"));
            }},
        {QStringLiteral("RESCHEDULED"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
                return openSlotSheet(self, QStringLiteral("RESCHEDULED"));
            }},
        {QStringLiteral("COMPLETE_SERVICE"), &openCompleteService},
        {QStringLiteral("GENERATE_REPORT"), &openGenerateReport},
        {QStringLiteral("GENERATE_PARTIAL_REPORT"), &openGenerateReport},
        {QStringLiteral("ADD_INTERNAL_NOTE"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
                return openOrderSheet(self, "InternalNoteBottomSheet");
            }},
        {QStringLiteral("COLLECT_PAYMENT"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject> payload) {
                // Of the sheets that can hand an order back, this is the one that receives the
                // payload.
                return openOrderSheet(
                    self, "CollectPaymentBottomSheet", {{"payload", payloadValue(payload)}});
            }},
        {QStringLiteral("VIEW_FINANCIAL_SUMMARY"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
                return openOrderSheet(self, "FinancialSummaryBottomSheet");
            }},
        {QStringLiteral("VIEW_COMMISSION_DETAILS"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
                return openOrderSheet(self, "CommissionDetailsBottomSheet");
            }},
        {QStringLiteral("VIEW_SLA_STATUS"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
                return openOrderSheet(self, "SlaStatusBottomSheet");
            }},
        {QStringLiteral("VIEW_SPECIAL_INSTRUCTIONS"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
                // The card is read here, before openInfoSheet makes its own check, so a null card
                // has to be caught first.
                const QVariant text = self ? OrderInfoSheets::instructionsOf(self->order()) : QVariant();
                return openInfoSheet(
                    self, QStringLiteral("InstructionsBottomSheet"), {{"instructions", text}});
            }},
        {QStringLiteral("RAISE_DISPUTE"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject> payload) {
                return openInfoSheet(
                    self, QStringLiteral("RaiseDisputeBottomSheet"), {{"payload", payloadValue(payload)}});
            }},
    };
    if (const auto found = sheets.constFind(code); found != sheets.constEnd()) {
        // The payload is moved into the opener, which is fine because the fallback below is
        // reached only when no sheet was found.
        auto opening = (*found)(QPointer<OrderActionsCardState>(this), std::move(payload));
        co_await std::move(opening);
        co_return;
    }
    // The substitute carries the code as its label and fixed icon, colour and scope; nothing of
    // the tapped event beyond its code gets this far.
    auto calling = _callTransition(substituteEvent(code));
    co_await std::move(calling);
}

// Finishes as soon as the picker is shown. The choice arrives later through the callbacks, so
// awaiting this task doesn't wait for a slot.
QCoro::Task<> OrderActionsCardState::openSlotSheet(QPointer<OrderActionsCardState> self, QString code)
{
    if (!self || self->m_order.isEmpty())
        co_return;
    const LabOrderItem order = *self->m_order.item();
    // One callbacks object serves all pickers of this card, so it is made once and kept.
    if (!self->m_slotCallbacks)
        self->m_slotCallbacks = new SlotWidgetCallbacks(self);
    // Set again at each opening because the lambda captures the code: a picker opened for
    // RESCHEDULED after one for SCHEDULED must not send the earlier event.
    self->m_slotCallbacks->onSlotSelected
        = [self, code](QString date, AppointmentSlot slot, LabOrderItem picked, QObject *picker) {
              // The picker closes before the card is checked, so it goes away even when the card
              // no longer exists.
              ContextNavigator::popFrom(picker);
              if (!self)
                  return;
              Json payload = Json::object();
              payload["orderId"] = picked->id.toStdString();
              payload["slotId"] = slot->id.toStdString();
              payload["appointmentDate"] = DateHelper::formatDateForApi(date).toStdString();
              payload["slot"] = slot.toJson();
              // The task isn't awaited, since this callback is no coroutine; a QCoro task starts
              // at once and runs on after its handle is dropped.
              self->callTransitionWithPayload(code, JsonObject(std::move(payload)));
          };
    self->m_slotCallbacks->onClose = [](QObject *picker) {
        ContextNavigator::maybePopFrom(picker);
    };
    // The order's present date and slot id go to the picker, each as an empty string when the
    // order has none.
    WidgetHelper::showBottomSheetOrDialog(
        SlotWidgetCallbacks::content(self->m_slotCallbacks, self->m_order,
            order->appointmentDate.value_or(QString()), order->slot ? (*order->slot)->id : QString()),
        self->view());
}

// With code "X" both event and label are "X". The type BOTTOM_SHEET has no effect on the route
// taken here, as _openBottomSheet hands the result directly to _callTransition.
LabOrderEvent OrderActionsCardState::substituteEvent(const QString &code)
{
    LabOrderEventFields fields;
    fields.event = code;
    fields.label = code;
    fields.targetScope = QStringLiteral("PROVIDER");
    fields.icon = QStringLiteral("activity");
    fields.color = QStringLiteral("PRIMARY");
    fields.actionType = QStringLiteral("BOTTOM_SHEET");
    return LabOrderEvent(std::move(fields));
}

QCoro::Task<> OrderActionsCardState::_callTransition(LabOrderEvent event)
{
    // Logged before the order check, so the line appears even when there is no order and nothing
    // is sent.
    qInfo().noquote() << "calling transition with event " + event.toString();
    if (m_order.isEmpty())
        co_return;
    // The local lives in the coroutine's frame and keeps the ids valid until the call ends, even
    // if setOrder replaces the card's order meanwhile.
    const LabOrderItem order = *m_order.item();
    auto running = runEvent(order->labId, order->id, event, QStringLiteral("Add a reason..."));
    co_await std::move(running);
}

// Sends the bare code through sendEvent rather than an event through runEvent; the sheets have
// already gathered what goes into the payload.
QCoro::Task<> OrderActionsCardState::_callTransitionWithPayload(QString code, JsonObject payload)
{
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    auto sending = sendEvent(order->labId, order->id, code, std::nullopt, std::move(payload));
    co_await std::move(sending);
}

// Public way in for the openers, which are free functions and can't reach the private coroutine.
// It hands that coroutine's task on without waiting itself.
QCoro::Task<> OrderActionsCardState::callTransitionWithPayload(QString code, JsonObject payload)
{
    return _callTransitionWithPayload(std::move(code), std::move(payload));
}

} // namespace halvo
