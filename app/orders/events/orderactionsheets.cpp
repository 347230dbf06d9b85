// The sheets by code: each opener takes the card and the payload of the event or tool.

#include "orders/events/orderactionsheets.h"

#include "backend/helpers/datehelper.h"
#include "orders/events/orderactionscardstate.h"
#include "orders/sheets/agentselectorstate.h"
#include "orders/sheets/orderinfosheets.h"
#include "orders/sheets/ordersheets.h"
#include "orders/sheets/slotwidgetcallbacks.h"
#include "shell/feedback/contextnavigator.h"
#include "shell/feedback/widgethelper.h"

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

// "ASSIGN_AGENT": the phlebotomists for a home collection, else the technicians; the agent
// picked goes out with the service type as its kind.
QCoro::Task<> openAgentSelector(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    // Both checks come before the first use of the order: a null card can't be asked for it, and
    // an empty record has no item to dereference.
    if (!self || self->order().isEmpty())
        co_return;
    const LabOrderItem order = *self->order().item();
    const QString serviceType = order->serviceType->value;
    // Only an exact "HOME_COLLECTION" selects phlebotomists; any other service type, an empty one
    // included, lists technicians.
    const auto kind = serviceType == QLatin1String("HOME_COLLECTION") ? AgentSelectorState::Kind::Phlebotomist
                                                                      : AgentSelectorState::Kind::Technician;
    auto picking = AgentSelectorState::pick(self->view(), kind, order->labId);
    const std::optional<AgentOption> agent = co_await std::move(picking);
    // Checked again because the wait lasts as long as the selector is open, and the card can be
    // destroyed in that time. Closing without a choice also ends here.
    if (!self || !agent)
        co_return;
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
    // The sheet gets the order as it stands now; `more` adds properties for a single sheet, such
    // as the payload for collecting a payment.
    auto opening = OrderSheets::open(self->view(), QString::fromLatin1(view), self->order(), std::move(more));
    const std::optional<OrderRecord> updated = co_await std::move(opening);
    // handOrder both emits `updated` and gives the order to the page, so the opener has nothing
    // else to refresh.
    if (self && updated)
        self->handOrder(*updated);
}

QCoro::Task<> openCompleteService(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    // The payload isn't passed on; this sheet works from the order alone.
    return openOrderSheet(std::move(self), OrderSheets::kCompleteService);
}

QCoro::Task<> openGenerateReport(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    // The table maps the full and the partial report to this same opener, and no property tells
    // the sheet them apart.
    return openOrderSheet(std::move(self), OrderSheets::kGenerateReport);
}

// A sheet of the order that hands nothing back.
QCoro::Task<> openInfoSheet(QPointer<OrderActionsCardState> self, QString view, QVariantMap properties)
{
    if (!self || self->order().isEmpty())
        co_return;
    // The wait covers the sheet's presentation, but no result is read, so the card and the page
    // keep their order.
    auto opening = OrderSheets::present(self->view(), std::move(view), std::move(properties));
    co_await std::move(opening);
}

// The sheet's property needs a QVariant: a present payload is wrapped as a JsonObject, a missing
// one gives an invalid value rather than an empty object.
QVariant payloadValue(const std::optional<JsonObject> &payload)
{
    return payload ? QVariant::fromValue(*payload) : QVariant();
}

} // namespace

// The function-local static is filled at first use and never changed, so references and iterators
// into it stay valid for the rest of the run. A new sheet needs just an entry here, since opens()
// and open() read the same table.
const QHash<QString, OrderActionSheets::Opener> &OrderActionSheets::sheets()
{
    static const QHash<QString, Opener> table = {
        {QStringLiteral("ASSIGN_AGENT"), &openAgentSelector},
        {QStringLiteral("SCHEDULED"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
                // Both slot codes share one picker; the code passed here becomes the event that is
                // sent once a slot is chosen.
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
                // The payload comes from the tool or event that was tapped and may be missing; the
                // sheet then takes the amount from the order's balance.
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
                // Evaluated before openInfoSheet can reject a null card, hence the check of its
                // own. The empty value is never shown, because openInfoSheet then returns at once.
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
    return table;
}

// The card asks this before open() and runs a transition on a substitute event when the answer is
// no.
bool OrderActionSheets::opens(const QString &code)
{
    return sheets().contains(code);
}

QCoro::Task<> OrderActionSheets::open(
    QPointer<OrderActionsCardState> card, QString code, std::optional<JsonObject> payload)
{
    const auto found = sheets().constFind(code);
    // An unknown code ends quietly with no sheet and no transition, so a caller that wants the
    // fallback has to ask opens() first.
    if (found == sheets().constEnd())
        co_return;
    // Card and payload are moved into the opener, so neither may be used after this line.
    auto opening = (*found)(std::move(card), std::move(payload));
    co_await std::move(opening);
}

// Reads the card's private order and callbacks, which the card allows by naming this class a
// friend. It returns once the picker is shown and doesn't wait for the choice.
QCoro::Task<> OrderActionSheets::openSlotSheet(QPointer<OrderActionsCardState> self, QString code)
{
    if (!self || self->m_order.isEmpty())
        co_return;
    const LabOrderItem order = *self->m_order.item();
    // Made at the first picker and reused by later ones; only the two functions assigned below
    // change.
    if (!self->m_slotCallbacks)
        self->m_slotCallbacks = new SlotWidgetCallbacks(self);
    // Captures the weak pointer and the code by value, because the lambda runs long after this
    // coroutine has ended. Assigning it anew at each opening brings in the current code.
    self->m_slotCallbacks->onSlotSelected
        = [self, code](QString date, AppointmentSlot slot, LabOrderItem picked, QObject *picker) {
              // Closing comes first, so the picker doesn't stay open if the card has gone and the
              // lambda returns early.
              ContextNavigator::popFrom(picker);
              if (!self)
                  return;
              Json payload = Json::object();
              // The order id comes from the order the picker returns, not from the card. The slot
              // goes out twice, as its id and as the full object.
              payload["orderId"] = picked->id.toStdString();
              payload["slotId"] = slot->id.toStdString();
              payload["appointmentDate"] = DateHelper::formatDateForApi(date).toStdString();
              payload["slot"] = slot.toJson();
              // The returned task is dropped on purpose of form: the callback can't wait, and a
              // QCoro task keeps running without its handle.
              self->callTransitionWithPayload(code, JsonObject(std::move(payload)));
          };
    self->m_slotCallbacks->onClose = [](QObject *picker) {
        ContextNavigator::maybePopFrom(picker);
    };
    // Date and slot id let the picker start from the present appointment; an order without one
    // passes empty strings.
    WidgetHelper::showBottomSheetOrDialog(
        SlotWidgetCallbacks::content(self->m_slotCallbacks, self->m_order,
            order->appointmentDate.value_or(QString()), order->slot ? (*order->slot)->id : QString()),
        self->view());
}

} // namespace halvo
