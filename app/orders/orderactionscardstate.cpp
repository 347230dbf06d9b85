/*
 * Turns the events and tools an order allows into chips, and a tap on a chip into a sheet, a page,
 * an outside link or a request to the backend. A chip carries its index in a sorted list that is
 * rebuilt when the tap comes in, so chips and taps must agree on that order. Events and sheet
 * results end in one sending routine, which marks the code as running, shows the answer as a toast
 * and emits the changed order; the card itself waits for setOrder to bring that order back. The
 * work runs in coroutines that may outlive the card, so they hold a QPointer and test it after a
 * wait before they touch the card again.
 */
#include "orders/orderactionscardstate.h"

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "backend/appconfig.h"
#include "backend/helpers/datehelper.h"
#include "domain/numbertext.h"
#include "orders/agentselectorstate.h"
#include "orders/fileviewer/fileviewerstate.h"
#include "orders/orderinfosheets.h"
#include "orders/ordersheets.h"
#include "orders/slotwidgetstate.h"
#include "platform/pluginregistry.h"
#include "shell/feedback/contextnavigator.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QUrlQuery>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace halvo {

namespace {

const QString kRemarksDialog = QStringLiteral("OrderRemarksDialog");
const QString kInstructionsDialog = QStringLiteral("OrderInstructionsDialog");

// A text member of the payload; absent when missing, null, not text or empty.
std::optional<QString> textOf(const JsonObject &payload, const char *key)
{
    const Json &value = payload.value(key);
    if (!value.is_string() || value.get<std::string>().empty())
        return std::nullopt;
    return QString::fromStdString(value.get<std::string>());
}

// A JSON number, or text that parses as one from end to end: "12.97" gives 12.97, while "12.97 N",
// "12,97" and empty text give nothing. Text is read with the C locale's decimal point, whatever
// the device's language.
std::optional<double> numberOf(const JsonObject &payload, const char *key)
{
    const Json &value = payload.value(key);
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double number = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// One path segment, percent-encoded.
QString segment(const QString &id)
{
    // Slashes are encoded too, so the id "a/b" becomes "a%2Fb" and cannot add a level to the
    // route.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// The sort must be stable: items with the same displayOrder keep the order they came in, so two
// calls on one order give the same positions. Items A, B and C with displayOrder 2, 1 and 2 come
// out as B, A, C. The list is taken by value, so the caller's order is left alone.
template <class T> QList<T> sortedByDisplayOrder(QList<T> items)
{
    std::stable_sort(items.begin(), items.end(), [](const T &a, const T &b) {
        return a->displayOrder < b->displayOrder;
    });
    return items;
}

// The index is the item's position in events() or tools(), which tapEvent and tapTool look up
// again; it is not the chip's place on screen. The primary and running marks are left for the
// caller to set.
OrderActionChip chipOf(int index, const QString &code, const QString &label, const QString &icon,
    const QString &color, const ThemeData &theme)
{
    OrderActionChip chip;
    chip.index = index;
    chip.code = code;
    chip.label = label;
    chip.icon = AppIconData(IconHelper::getLucideIcon(icon));
    chip.color = ColorHelper::parseColor(color, theme);
    return chip;
}

// "ASSIGN_AGENT": the phlebotomists for a home collection, else the technicians; the agent
// picked goes out with the service type as its kind.
QCoro::Task<> openAgentSelector(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    if (!self || self->order().isEmpty())
        co_return;
    // Read before the wait, since setOrder may replace the card's order while the picker is open;
    // the agent type sent is then the one the picker was opened for.
    const LabOrderItem order = *self->order().item();
    const QString serviceType = order->serviceType->value;
    const auto kind = serviceType == QLatin1String("HOME_COLLECTION") ? AgentSelectorState::Kind::Phlebotomist
                                                                      : AgentSelectorState::Kind::Technician;
    auto picking = AgentSelectorState::pick(self->view(), kind, order->labId);
    const std::optional<AgentOption> agent = co_await std::move(picking);
    // Closing the picker without a choice ends here, with nothing sent.
    if (!self || !agent)
        co_return;
    auto sending = self->_callTransitionWithPayload(QStringLiteral("ASSIGN_AGENT"),
        JsonObject(Json{{"agentId", agent->value.toStdString()}, {"agentName", agent->label.toStdString()},
            {"agentType", serviceType.toStdString()}}));
    co_await std::move(sending);
}

// A sheet of the page on the card's order; the order it closes with goes to the page.
QCoro::Task<> openOrderSheet(QPointer<OrderActionsCardState> self, const char *view, QVariantMap more = {})
{
    // The sheet name is a raw pointer, so it is turned into a QString before the first wait;
    // callers pass literals or constants.
    if (!self || self->order().isEmpty())
        co_return;
    auto opening = OrderSheets::open(self->view(), QString::fromLatin1(view), self->order(), std::move(more));
    const std::optional<OrderRecord> updated = co_await std::move(opening);
    // An empty result means there is no order to pass on. The card does not store the new order
    // itself: the page gets it by signal and hands it back through setOrder.
    if (self && updated)
        emit self->updated(*updated);
}

// Not a coroutine itself: it passes on the task of openOrderSheet and exists to give that call the
// signature the sheet table needs. The payload is ignored.
QCoro::Task<> openCompleteService(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    return openOrderSheet(std::move(self), OrderSheets::kCompleteService);
}

// Serves both the full and the partial report code; the sheet is not told which of the two was
// tapped.
QCoro::Task<> openGenerateReport(QPointer<OrderActionsCardState> self, std::optional<JsonObject>)
{
    return openOrderSheet(std::move(self), OrderSheets::kGenerateReport);
}

// A sheet of the order that hands nothing back.
QCoro::Task<> openInfoSheet(QPointer<OrderActionsCardState> self, QString view, QVariantMap properties)
{
    // The order is checked but not passed on: whatever the sheet needs from it must already be in
    // the properties.
    if (!self || self->order().isEmpty())
        co_return;
    auto opening = OrderSheets::present(self->view(), std::move(view), std::move(properties));
    co_await std::move(opening);
}

// Without a payload the result is an invalid QVariant, so the sheet's property is still named in
// the map but holds no value.
QVariant payloadValue(const std::optional<JsonObject> &payload)
{
    return payload ? QVariant::fromValue(*payload) : QVariant();
}

} // namespace

// Chip colours are worked out from the current theme when the chips are read, so a theme change
// has to announce new chips even though the order stayed the same.
OrderActionsCardState::OrderActionsCardState(QObject *parent)
    : QObject(parent)
{
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &OrderActionsCardState::chipsChanged);
}

// An equal order emits nothing. The running marks and the expanded state are kept: send emits the
// updated order before it clears its mark, so a new order can arrive here while its code still
// counts as running.
void OrderActionsCardState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
    emit chipsChanged();
}

void OrderActionsCardState::setView(QObject *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

// Empty without an order or when the order lists no events. The sorted copy is built anew on each
// call, so an index is good only for as long as the order stays the same.
QList<LabOrderEvent> OrderActionsCardState::events() const
{
    if (m_order.isEmpty() || !(*m_order.item())->allowedEvents)
        return {};
    const auto &all = *(*m_order.item())->allowedEvents;
    return sortedByDisplayOrder(QList<LabOrderEvent>(all.begin(), all.end()));
}

// Disabled tools are dropped before sorting, so positions count enabled tools only. Both toolChips
// and tapTool go through here, which keeps their indexes in step.
QList<LabOrderAction> OrderActionsCardState::tools() const
{
    QList<LabOrderAction> enabled;
    if (m_order.isEmpty() || !(*m_order.item())->allowedActions)
        return enabled;
    for (const LabOrderAction &action : *(*m_order.item())->allowedActions)
        if (action->enabled)
            enabled.append(action);
    return sortedByDisplayOrder(enabled);
}

QList<OrderActionChip> OrderActionsCardState::eventChips(const ThemeData &theme) const
{
    // The action type decides the look here and the route in _dispatchEvent: these three kinds are
    // drawn as primary chips and, having no branch of their own there, run the transition
    // directly.
    static const QStringList primaryKinds = {
        QStringLiteral("PRIMARY_BUTTON"), QStringLiteral("DANGER_BUTTON"), QStringLiteral("WARNING_BUTTON")};
    QList<OrderActionChip> chips;
    const QList<LabOrderEvent> all = events();
    for (int i = 0; i < all.size(); ++i) {
        const LabOrderEvent &event = all[i];
        OrderActionChip chip = chipOf(i, event->event, event->label, event->icon, event->color, theme);
        chip.primary = primaryKinds.contains(event->actionType);
        // The mark is looked up by event code, not by position, so it stays with its event when
        // the list changes.
        chip.running = isRunning(event->event);
        chips.append(chip);
    }
    return chips;
}

QList<OrderActionChip> OrderActionsCardState::toolChips(const ThemeData &theme) const
{
    QList<OrderActionChip> chips;
    const QList<LabOrderAction> all = tools();
    // Collapsed, the list is cut to its first collapsedTools entries; a list no longer than that
    // is taken whole either way.
    const int taken = m_expanded || all.size() <= collapsedTools ? int(all.size()) : collapsedTools;
    for (int i = 0; i < taken; ++i) {
        const LabOrderAction &action = all[i];
        // Internal tools are skipped while i keeps counting, so the chips that follow keep their
        // position in tools(). With an internal tool in the middle of three, the chips carry 0 and
        // 2, and a tap on the second one finds the right tool.
        if (action->actionType == QLatin1String("INTERNAL"))
            continue;
        chips.append(chipOf(i, action->action, action->label, action->icon, action->color, theme));
    }
    return chips;
}

QVariantList OrderActionsCardState::eventChipList() const
{
    QVariantList list;
    for (const OrderActionChip &chip : eventChips(ThemeController::instance()->current()))
        list.append(QVariant::fromValue(chip));
    return list;
}

QVariantList OrderActionsCardState::toolChipList() const
{
    QVariantList list;
    for (const OrderActionChip &chip : toolChips(ThemeController::instance()->current()))
        list.append(QVariant::fromValue(chip));
    return list;
}

QString OrderActionsCardState::toggleText() const
{
    if (m_expanded)
        return QStringLiteral("Show less");
    // Clamped at 0, as a list shorter than collapsedTools would give a negative count. One extra
    // tool reads "+1 more tool", three read "+3 more tools".
    const qsizetype more = std::max<qsizetype>(0, tools().size() - collapsedTools);
    return QStringLiteral("+%1 more tool%2").arg(more).arg(more == 1 ? QString() : QStringLiteral("s"));
}

void OrderActionsCardState::toggleExpanded()
{
    m_expanded = !m_expanded;
    emit chipsChanged();
}

// An index left over from an older list is ignored, and so is an event whose request is still out,
// which keeps a second tap from sending it twice. The mark goes on in send, after the confirmation
// and the remarks.
void OrderActionsCardState::tapEvent(int index)
{
    const QList<LabOrderEvent> all = events();
    if (index < 0 || index >= all.size() || isRunning(all[index]->event))
        return;
    // The returned task is dropped on purpose of nothing waiting here: a QCoro task starts at once
    // and runs on without its handle.
    _dispatchEvent(all[index]);
}

// Takes the index stored in the chip, not the chip's place in the row, since internal tools leave
// gaps between the two.
void OrderActionsCardState::tapTool(int index)
{
    const QList<LabOrderAction> all = tools();
    if (index < 0 || index >= all.size())
        return;
    _dispatchAction(all[index]);
}

// Events and utility actions share this map, keyed by code. A finished code stays in it as false.
// The signal is what makes the page read the chips again, so marks should be changed through here.
void OrderActionsCardState::setRunning(const QString &code, bool running)
{
    m_running.insert(code, running);
    emit chipsChanged();
}

// The signal goes out even without a view, so listeners hear of the result when no toast can be
// shown.
void OrderActionsCardState::toast(const QString &message, const QString &type)
{
    if (m_view)
        WidgetHelper::showToast(m_view, message, type);
    emit notified(message, type);
}

void OrderActionsCardState::push(const QString &location)
{
    Router::instance()->push(location);
}

// The event is taken by value because the coroutine still needs it after the caller's list is
// gone. Its action type picks the route: a sheet, the payment page, the detail page or, for other
// types, the transition.
QCoro::Task<> OrderActionsCardState::_dispatchEvent(LabOrderEvent event)
{
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    // Lab "L1" and order "O7" give "/order/L1/O7", and the payment page adds "/payment" to that.
    const QString detail = QStringLiteral("/order/") + segment(order->labId) + u'/' + segment(order->id);
    if (event->actionType == QLatin1String("BOTTOM_SHEET")) {
        auto opening = _openBottomSheet(event->event, std::nullopt);
        co_await std::move(opening);
    } else if (event->actionType == QLatin1String("PAYMENT_SHEET")) {
        push(detail + QStringLiteral("/payment"));
    } else if (event->actionType == QLatin1String("NAVIGATE_TO_DETAIL")) {
        push(detail);
    } else {
        auto calling = _callTransition(event);
        co_await std::move(calling);
    }
}

QCoro::Task<> OrderActionsCardState::_openBottomSheet(QString code, std::optional<JsonObject> payload)
{
    // The sheets by code; a code without one runs its transition on a substitute event.
    using Opener = QCoro::Task<> (*)(QPointer<OrderActionsCardState>, std::optional<JsonObject>);
    // Built once and shared by the cards, so the entries capture nothing and get the card as an
    // argument. The lambdas are plain functions that return another coroutine's task; that
    // coroutine keeps its own copies of the arguments, so nothing hangs on the lambda. Entries
    // that leave the payload unnamed do not use it.
    static const QHash<QString, Opener> sheets = {
        {QStringLiteral("ASSIGN_AGENT"), &openAgentSelector},
        {QStringLiteral("SCHEDULED"),
            [](QPointer<OrderActionsCardState> self, std::optional<JsonObject>) {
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
        auto opening = (*found)(QPointer<OrderActionsCardState>(this), std::move(payload));
        co_await std::move(opening);
        co_return;
    }
    // This path asks for remarks if the code needs them, but the transition goes out without the
    // payload.
    auto calling = _callTransition(substituteEvent(code));
    co_await std::move(calling);
}

// Ends as soon as the sheet is requested and does not wait for a choice. The choice comes later
// through the callbacks, which is why they hold the card as a QPointer and their own copy of the
// code.
QCoro::Task<> OrderActionsCardState::openSlotSheet(QPointer<OrderActionsCardState> self, QString code)
{
    if (!self || self->m_order.isEmpty())
        co_return;
    const LabOrderItem order = *self->m_order.item();
    // Made on first use and kept for later openings. Both callbacks are set again each time, so
    // the code sent is that of the latest opening, SCHEDULED or RESCHEDULED.
    if (!self->m_slotCallbacks)
        self->m_slotCallbacks = new SlotWidgetCallbacks(self);
    self->m_slotCallbacks->onSlotSelected
        = [self, code](QString date, AppointmentSlot slot, LabOrderItem picked, QObject *picker) {
              // The picker is closed before the card is checked, so it goes away even if the card
              // has been deleted meanwhile.
              ContextNavigator::popFrom(picker);
              if (!self)
                  return;
              // The slot goes out twice, as its id and as the whole object, and the date is first
              // put into the API's format. The order id is that of the order the picker hands
              // back.
              Json payload = Json::object();
              payload["orderId"] = picked->id.toStdString();
              payload["slotId"] = slot->id.toStdString();
              payload["appointmentDate"] = DateHelper::formatDateForApi(date).toStdString();
              payload["slot"] = slot.toJson();
              self->_callTransitionWithPayload(code, JsonObject(std::move(payload)));
          };
    self->m_slotCallbacks->onClose = [](QObject *picker) {
        ContextNavigator::maybePopFrom(picker);
    };
    // The order's present date and slot are handed to the picker; empty text stands for one that
    // is not set.
    WidgetHelper::showBottomSheetOrDialog(
        SlotWidgetCallbacks::content(self->m_slotCallbacks, self->m_order,
            order->appointmentDate.value_or(QString()), order->slot ? (*order->slot)->id : QString()),
        self->m_view);
}

// The code doubles as the label, which dialogs use as their title when the event has none. The
// BOTTOM_SHEET type does not lead back to _openBottomSheet, because _callTransition never looks at
// the action type.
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

// Confirmation comes first, then remarks, then the request; stopping at either dialog sends
// nothing and leaves the running mark untouched.
QCoro::Task<> OrderActionsCardState::_callTransition(LabOrderEvent event)
{
    // The card can be deleted while a dialog is open, after which "this" must not be used; self is
    // tested after both waits.
    QPointer<OrderActionsCardState> self(this);
    qInfo().noquote() << "calling transition with event " + event.toString();
    if (event->requiresConfirmation) {
        auto asking = WidgetHelper::confirmAction(m_view, event->confirmationTitle.value_or(event->label),
            event->confirmationMessage.value_or(QStringLiteral("Are you sure you want to proceed?")));
        const std::optional<bool> yes = co_await std::move(asking);
        // The answer is an optional bool: "no" and a dialog closed without an answer both differ
        // from true, so both stop here.
        if (!self || yes != true)
            co_return;
    }
    std::optional<QString> remarks;
    // Remarks are asked for if the event says so or if the endpoint insists on them for this code,
    // even when the event does not mention it.
    if (event->requiresRemarks || OrderEventEndpoint::alwaysRequiresRemarks(event->event)) {
        auto prompting = _promptRemarks(event);
        remarks = co_await std::move(prompting);
        // _promptRemarks gives nothing for a cancelled or blank entry, so required remarks are
        // never sent empty.
        if (!self || !remarks)
            co_return;
    }
    auto sending = send(self, event->event, remarks, std::nullopt);
    co_await std::move(sending);
}

// For data a sheet or picker has already collected: it goes straight to send, with no confirmation
// and no prompt for remarks.
QCoro::Task<> OrderActionsCardState::_callTransitionWithPayload(QString code, JsonObject payload)
{
    auto sending = send(QPointer<OrderActionsCardState>(this), code, std::nullopt, std::move(payload));
    co_await std::move(sending);
}

// Takes the card as a QPointer instead of using "this", so that it can tell after the request
// whether the card still exists. The order of steps is: mark on, request, toast, updated signal,
// mark off.
QCoro::Task<> OrderActionsCardState::send(QPointer<OrderActionsCardState> self, QString code,
    std::optional<QString> remarks, std::optional<JsonObject> payload)
{
    if (!self || self->m_order.isEmpty())
        co_return;
    const LabOrderItem order = *self->m_order.item();
    self->setRunning(code, true);
    // Stays empty only if the call threw, in which case the exception text is shown instead. Both
    // live outside the try block so that success and failure are handled in one place below.
    std::optional<ApiResponse<LabOrderItem>> answer;
    QString exception;
    try {
        LabOrderApi api;
        // Simple codes have an endpoint path of their own; the others go through the general
        // transition call, which takes the code itself. The payload is moved in just one of the
        // two branches.
        if (OrderEventEndpoint::isSimple(code)) {
            auto call = api.callTypedEndpoint(
                order->labId, order->id, OrderEventEndpoint::pathFor(code), remarks, std::move(payload));
            answer = co_await std::move(call);
        } else {
            auto call = api.performTransition(code, order->labId, order->id, remarks, std::move(payload));
            answer = co_await std::move(call);
        }
    } catch (const std::exception &e) {
        exception = QString::fromUtf8(e.what());
    }
    // With the card gone the request has still been made, but there is no toast, no signal and no
    // mark left to clear.
    if (!self)
        co_return;
    if (answer) {
        self->toast(answer->message, answer->success ? QStringLiteral("success") : QStringLiteral("error"));
        // The order is moved out of the answer, so its message and success flag have to be read
        // before this.
        if (answer->success)
            emit self->updated(OrderRecord(std::move(answer->data)));
    } else {
        self->toast(QStringLiteral("Error: ") + exception, QStringLiteral("error"));
    }
    // Tested again because a slot connected to the signals above may have deleted the card. The
    // mark is cleared last, so the event still counts as running while those slots react.
    if (self)
        self->setRunning(code, false);
}

QCoro::Task<std::optional<QString>> OrderActionsCardState::_promptRemarks(LabOrderEvent event)
{
    PresentationRequest *request = PresentationRequest::ownView(kRemarksDialog,
        {{QStringLiteral("title"), event->confirmationTitle.value_or(event->label)},
            {QStringLiteral("hint"), event->remarksPrompt.value_or(QStringLiteral("Add a reason..."))},
            {QStringLiteral("cancelText"), WidgetHelper::cancelText()},
            {QStringLiteral("confirmText"), WidgetHelper::confirmText()}});
    // The answer is taken from the request before it is presented, and the request pointer is not
    // used after present.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, m_view);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // An answer that is missing or is not text counts as a cancel.
    if (!value || value->typeId() != QMetaType::QString)
        co_return std::nullopt;
    // "  late  " is sent as "late"; an entry of blanks alone is treated like a cancel.
    const QString text = value->toString().trimmed();
    if (text.isEmpty())
        co_return std::nullopt;
    co_return text;
}

// The order of the tests matters. The two notification codes come first and send a request
// whatever their action type; then the type decides for files and sheets; only then is the code
// looked at. So VIEW_SPECIAL_INSTRUCTIONS opens the sheet when its type is BOTTOM_SHEET and the
// plain dialog otherwise.
QCoro::Task<> OrderActionsCardState::_dispatchAction(LabOrderAction action)
{
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    const QString code = action->action;
    const QString kind = action->actionType;
    // A copy with an empty object for a missing payload, so the lookups below need no check. The
    // file view and the sheets get the original optional, because they treat a missing payload as
    // a case of its own.
    const JsonObject payload = action->payload.value_or(JsonObject());
    const QString detail = QStringLiteral("/order/") + segment(order->labId) + u'/' + segment(order->id);
    // The payload's phone wins; after that the first fallback that is not empty. With no phone in
    // the payload, an empty one for the phlebotomist and "5550" for the technician, the result is
    // "5550". With none at all the tap does nothing.
    const auto phoneOf = [&payload](std::initializer_list<std::optional<QString>> fallbacks) {
        std::optional<QString> phone = textOf(payload, "phone");
        for (const auto &fallback : fallbacks)
            if (!phone && fallback && !fallback->isEmpty())
                phone = fallback;
        return phone;
    };
    // Without the id in the payload no page is opened.
    const auto pushWith = [this, &payload](const QString &prefix, const char *key) {
        if (const std::optional<QString> id = textOf(payload, key))
            push(prefix + segment(*id));
    };
    const auto agentPhone = [](const auto &agent) -> std::optional<QString> {
        return agent ? std::optional<QString>((*agent)->phone) : std::nullopt;
    };

    if (code == QLatin1String("SEND_APPOINTMENT_REMINDER")
        || code == QLatin1String("NOTIFY_PATIENT_EN_ROUTE")) {
        auto calling = _callUtilityAction(action);
        co_await std::move(calling);
    } else if (kind == QLatin1String("FILE_VIEW")) {
        auto opening = _openFileView(action->payload);
        co_await std::move(opening);
    } else if (kind == QLatin1String("BOTTOM_SHEET")) {
        auto opening = _openBottomSheet(code, action->payload);
        co_await std::move(opening);
    } else if (code == QLatin1String("CALL_CUSTOMER")) {
        if (const auto phone = phoneOf({order->patient->phone}))
            openLink(phoneLink(QStringLiteral("tel"), *phone));
    } else if (code == QLatin1String("CALL_AGENT")) {
        if (const auto phone = phoneOf({agentPhone(order->phlebotomist), agentPhone(order->technician)}))
            openLink(phoneLink(QStringLiteral("tel"), *phone));
    } else if (code == QLatin1String("MESSAGE_CUSTOMER")) {
        if (const auto phone = phoneOf({order->patient->phone}))
            openLink(phoneLink(QStringLiteral("sms"), *phone));
    } else if (code == QLatin1String("VIEW_PATIENT_ADDRESS_ON_MAP")) {
        const auto lat = numberOf(payload, "lat");
        const auto lng = numberOf(payload, "lng");
        // Both coordinates are needed; with one missing or unreadable no map is opened.
        if (lat && lng)
            openLink(mapSearchLink(*lat, *lng));
    } else if (code == QLatin1String("COPY_PATIENT_ADDRESS")) {
        if (const auto address = textOf(payload, "address")) {
            QGuiApplication::clipboard()->setText(*address);
            toast(QStringLiteral("Address copied"), QStringLiteral("success"));
        }
    } else if (code == QLatin1String("VIEW_ORDER_DETAIL")) {
        push(detail);
    } else if (code == QLatin1String("VIEW_PATIENT_PROFILE")) {
        pushWith(QStringLiteral("/patient/"), "profileId");
    } else if (code == QLatin1String("VIEW_SPECIAL_INSTRUCTIONS")) {
        // Instructions made of blanks count as none, but real ones are shown untrimmed.
        const QString text = order->specialInstructions && !order->specialInstructions->trimmed().isEmpty()
            ? *order->specialInstructions
            : QStringLiteral("No special instructions.");
        showInstructions(m_view, text);
    } else if (code == QLatin1String("VIEW_PRESCRIPTION")) {
        if (const auto url = textOf(payload, "url"))
            openLink(prescriptionLink(*url));
    } else if (code == QLatin1String("VIEW_AGENT_PROFILE")) {
        pushWith(QStringLiteral("/agent/"), "agentId");
    } else {
        // Pages below the order's detail route: RAISE_ISSUE on "/order/L1/O7" opens
        // "/order/L1/O7/issue". A code found neither here nor above ends in the "coming soon"
        // toast.
        static const QHash<QString, QString> orderPages = {
            {QStringLiteral("VIEW_COLLECTION_RECEIPT"), QStringLiteral("/receipt")},
            {QStringLiteral("VIEW_INVOICE"), QStringLiteral("/invoice")},
            {QStringLiteral("VIEW_STAGE_HISTORY"), QStringLiteral("/history")},
            {QStringLiteral("RAISE_ISSUE"), QStringLiteral("/issue")},
            {QStringLiteral("ESCALATE_ORDER"), QStringLiteral("/escalate")},
        };
        if (const auto page = orderPages.constFind(code); page != orderPages.constEnd())
            push(detail + *page);
        else
            toast(action->label + QStringLiteral(" \u2014 coming soon"), QStringLiteral("info"));
    }
}

// Runs like send, but the order does not change: no updated signal is emitted, and the success
// toast is built from the action's label. The backend's message is shown only when it reports a
// failure.
QCoro::Task<> OrderActionsCardState::_callUtilityAction(LabOrderAction action)
{
    QPointer<OrderActionsCardState> self(this);
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    const QString code = action->action;
    setRunning(code, true);
    std::optional<ApiResponse<Json>> answer;
    QString exception;
    try {
        LabOrderApi api;
        auto call = api.performUtilityAction(code, order->labId, order->id, action->payload);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        exception = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (!answer)
        toast(QStringLiteral("Error: ") + exception, QStringLiteral("error"));
    else if (answer->success)
        toast(action->label + QStringLiteral(" sent"), QStringLiteral("success"));
    else
        toast(answer->message, QStringLiteral("error"));
    setRunning(code, false);
}

// The checks run from the missing payload to the missing view, and each logs its own reason before
// it stops. Empty text passes them, as only null and the type are tested.
QCoro::Task<> OrderActionsCardState::_openFileView(std::optional<JsonObject> payload)
{
    if (!payload) {
        qInfo().noquote() << "Cannot open file view: payload is null";
        co_return;
    }
    const Json &fileId = payload->value("fileId");
    const Json &fileName = payload->value("fileName");
    if (fileId.is_null() || fileName.is_null()) {
        qInfo().noquote() << "Cannot open file view: fileId or fileName is null";
        co_return;
    }
    if (!fileId.is_string() || !fileName.is_string()) {
        qInfo().noquote() << "Cannot open file view: invalid types. Expected String for both";
        co_return;
    }
    if (!m_view) {
        qInfo().noquote() << "Cannot open file view: context is not mounted";
        co_return;
    }
    // Needed in the catch block, which may run after a wait during which the card was deleted; the
    // failure is then logged without a toast.
    QPointer<OrderActionsCardState> self(this);
    try {
        auto pushing = Router::instance()->pushPage(QString::fromLatin1(FileViewerState::kView),
            {{QStringLiteral("fileId"), QString::fromStdString(fileId.get<std::string>())},
                {QStringLiteral("fileName"), QString::fromStdString(fileName.get<std::string>())}});
        co_await std::move(pushing);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Error opening file viewer: " + QString::fromUtf8(e.what());
        qInfo().noquote() << "Stack trace: (not available)";
        if (self)
            self->toast(QStringLiteral("Failed to open file: ") + QString::fromUtf8(e.what()),
                QStringLiteral("error"));
    }
}

// " 5550100 " with "tel" gives tel:5550100. Setting the number as the path keeps a "#" in it as
// part of the number instead of starting a fragment. A blank number gives an empty URL, which
// openLink ignores.
QUrl OrderActionsCardState::phoneLink(const QString &scheme, const QString &number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url;
    url.setScheme(scheme);
    url.setPath(trimmed);
    return url.isValid() ? url : QUrl();
}

QUrl OrderActionsCardState::mapSearchLink(double latitude, double longitude)
{
    const QString base = AppConfig::instance()
                             .get(QString::fromLatin1(kMapSearchKey))
                             .value_or(QStringLiteral("https://maps.google.com/maps"));
    QUrl url(base, QUrl::StrictMode);
    // Plain http is accepted for a map server on this machine only; other hosts need https. A
    // configured base that fails the test gives no link, and the default is not tried in its
    // place.
    const bool loopback
        = url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost");
    if (!url.isValid() || url.host().isEmpty()
        || !(url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && loopback)))
        return {};
    // Starts from the base's own query, so parameters set in the configuration are kept. Latitude
    // 12.5 and longitude 77.25 add q=12.5,77.25.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("q"),
        shortestNumberText(latitude, WholeNumber::WithoutPoint) + u','
            + shortestNumberText(longitude, WholeNumber::WithoutPoint));
    url.setQuery(query);
    return url;
}

// Needs a full http or https address with a host: "/reports/1" or a file URL gives an empty URL,
// and so does text with a space inside, which strict parsing rejects.
QUrl OrderActionsCardState::prescriptionLink(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return url;
}

// Uses no member of the card, so it needs no guard and may finish after the card is gone. An empty
// URL, a failed query or a "no" from the platform ends it without a message.
QCoro::Task<> OrderActionsCardState::openLink(QUrl url)
{
    if (!url.isValid() || url.isEmpty())
        co_return;
    const QString channel = QString::fromLatin1(kUrlLauncherChannel);
    const QVariantMap arguments{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}};
    auto asking = PluginRegistry::call(channel, QStringLiteral("canLaunch"), arguments);
    const ChannelReply can = co_await std::move(asking);
    if (!can.ok || !can.value.toBool())
        co_return;
    auto launching = PluginRegistry::call(channel, QStringLiteral("launch"), arguments);
    co_await std::move(launching);
}

// Works on the view it is given and not on the card. It waits until the dialog is answered, but
// the answer itself is not used.
QCoro::Task<> OrderActionsCardState::showInstructions(QPointer<QObject> view, QString text)
{
    PresentationRequest *request = PresentationRequest::ownView(kInstructionsDialog,
        {{QStringLiteral("title"), QStringLiteral("Special Instructions")}, {QStringLiteral("text"), text},
            {QStringLiteral("closeText"), QStringLiteral("Close")}});
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, view);
    auto waiting = answer.wait();
    co_await waiting;
}

} // namespace halvo
