/*
 * Turns the events and actions allowed on the card's order into chips and carries out the taps on
 * them. Setting an order emits change signals, and the view then reads chip lists built afresh
 * from sorted copies with the current theme's colours. A tap on an event finds it by code and
 * sends it by its action type to a sheet, a route or a transition, while a tap on a tool goes by
 * position to OrderActionTools. Updated orders return through handOrder, which announces them
 * before the page takes them. Without an order the lists are empty and the transitions send
 * nothing.
 */
#include "orders/events/orderactionscardstate.h"

#include "orders/events/orderactionpayload.h"
#include "orders/events/orderactionsheets.h"
#include "orders/events/orderactiontools.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

#include <algorithm>

namespace halvo {

namespace {

template <class T> QList<T> sortedByDisplayOrder(QList<T> items)
{
    // A plain sort could swap items of equal rank: display orders 2, 1, 2 must come out as 1 and
    // then the two 2s as they arrived.
    std::stable_sort(items.begin(), items.end(), [](const T &a, const T &b) {
        return a->displayOrder < b->displayOrder;
    });
    return items;
}

// Leaves `primary` and `running` at false. eventChips sets both afterwards and toolChips neither,
// so a tool's chip is a tinted outline without a spinner.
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

} // namespace

using OrderActionPayload::segment;

OrderActionsCardState::OrderActionsCardState(QObject *parent)
    : OrderEventCardState(parent)
{
    // A chip holds its colour already resolved against the theme, so a theme change makes the
    // lists read earlier stale.
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &OrderActionsCardState::chipsChanged);
    // The running flag is likewise copied into each event chip when the list is built.
    connect(this, &OrderEventCardState::runningChanged, this, &OrderActionsCardState::chipsChanged);
}

void OrderActionsCardState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
    // The chip lists and the toggle notify through chipsChanged alone, so a new order needs both
    // signals. The expanded state carries over from the old order.
    emit chipsChanged();
}

QList<LabOrderEvent> OrderActionsCardState::events() const
{
    if (m_order.isEmpty() || !(*m_order.item())->allowedEvents)
        return {};
    const auto &all = *(*m_order.item())->allowedEvents;
    return sortedByDisplayOrder(QList<LabOrderEvent>(all.begin(), all.end()));
}

QList<LabOrderAction> OrderActionsCardState::tools() const
{
    QList<LabOrderAction> enabled;
    if (m_order.isEmpty() || !(*m_order.item())->allowedActions)
        return enabled;
    // Filtering before sorting makes a position in the result count enabled actions only;
    // toolChips and tapTool both rely on that numbering.
    for (const LabOrderAction &action : *(*m_order.item())->allowedActions)
        if (action->enabled)
            enabled.append(action);
    return sortedByDisplayOrder(enabled);
}

QList<OrderActionChip> OrderActionsCardState::eventChips(const ThemeData &theme) const
{
    static const QStringList primaryKinds = {
        QStringLiteral("PRIMARY_BUTTON"), QStringLiteral("DANGER_BUTTON"), QStringLiteral("WARNING_BUTTON")};
    QList<OrderActionChip> chips;
    const QList<LabOrderEvent> all = events();
    for (int i = 0; i < all.size(); ++i) {
        const LabOrderEvent &event = all[i];
        OrderActionChip chip = chipOf(i, event->event, event->label, event->icon, event->color, theme);
        chip.primary = primaryKinds.contains(event->actionType);
        chip.running = isRunning(event->event);
        chips.append(chip);
    }
    return chips;
}

QList<OrderActionChip> OrderActionsCardState::toolChips(const ThemeData &theme) const
{
    QList<OrderActionChip> chips;
    const QList<LabOrderAction> all = tools();
    // The cut to four comes before the INTERNAL tools are dropped. With six tools, the second of
    // them INTERNAL, the collapsed card shows three chips, with indices 0, 2 and 3.
    const int taken = m_expanded || all.size() <= collapsedTools ? int(all.size()) : collapsedTools;
    for (int i = 0; i < taken; ++i) {
        const LabOrderAction &action = all[i];
        if (action->actionType == QLatin1String("INTERNAL"))
            continue;
        // The index is the position in tools(), not among the chips shown, because tapTool looks
        // it up there.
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
    // Counts INTERNAL tools too: five tools give "+1 more tool", six give "+2 more tools". With
    // four or fewer the count stays at zero.
    const qsizetype more = std::max<qsizetype>(0, tools().size() - collapsedTools);
    return QStringLiteral("+%1 more tool%2").arg(more).arg(more == 1 ? QString() : QStringLiteral("s"));
}

void OrderActionsCardState::toggleExpanded()
{
    m_expanded = !m_expanded;
    emit chipsChanged();
}

void OrderActionsCardState::tapEvent(const QString &code)
{
    if (isRunning(code))
        return;
    for (const LabOrderEvent &event : events())
        if (event->event == code) {
            // The event is passed by value, so the coroutine has its own copy once this temporary
            // list is gone. If two events share a code, the first by display order runs.
            _dispatchEvent(event);
            return;
        }
}

void OrderActionsCardState::tapTool(int index)
{
    const QList<LabOrderAction> all = tools();
    // The list is computed anew on each tap, so an index from chips of an earlier order can lie
    // outside it.
    if (index < 0 || index >= all.size())
        return;
    OrderActionTools::dispatch(QPointer<OrderActionsCardState>(this), all[index]);
}

void OrderActionsCardState::setPage(SingleOrderScreenState *page)
{
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
}

void OrderActionsCardState::eventSucceeded(std::optional<LabOrderItem> order)
{
    handOrder(OrderRecord(std::move(order)));
}

void OrderActionsCardState::handOrder(const OrderRecord &order)
{
    // A receiver of `updated` may delete the card, so m_page is read only if the card is still
    // there.
    QPointer<OrderActionsCardState> self(this);
    emit updated(order);
    if (self && m_page)
        m_page->takeUpdatedOrder(order);
}

void OrderActionsCardState::push(const QString &location)
{
    Router::instance()->push(location);
}

QCoro::Task<> OrderActionsCardState::_dispatchEvent(LabOrderEvent event)
{
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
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
    if (OrderActionSheets::opens(code)) {
        auto opening
            = OrderActionSheets::open(QPointer<OrderActionsCardState>(this), code, std::move(payload));
        co_await std::move(opening);
        co_return;
    }
    // Goes straight to the transition: the substitute has the type BOTTOM_SHEET, and
    // _dispatchEvent would send it back here.
    auto calling = _callTransition(substituteEvent(code));
    co_await std::move(calling);
}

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
    qInfo().noquote() << "calling transition with event " + event.toString();
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    auto running = runEvent(order->labId, order->id, event, QStringLiteral("Add a reason..."));
    co_await std::move(running);
}

QCoro::Task<> OrderActionsCardState::_callTransitionWithPayload(QString code, JsonObject payload)
{
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    auto sending = sendEvent(order->labId, order->id, code, std::nullopt, std::move(payload));
    co_await std::move(sending);
}

QCoro::Task<> OrderActionsCardState::callTransitionWithPayload(QString code, JsonObject payload)
{
    return _callTransitionWithPayload(std::move(code), std::move(payload));
}

QCoro::Task<> OrderActionsCardState::openFileView(std::optional<JsonObject> payload)
{
    return OrderActionTools::openFileView(QPointer<OrderActionsCardState>(this), std::move(payload));
}

} // namespace halvo
