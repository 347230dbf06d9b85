/*
 * Presents the phlebotomist or technician of an order and runs the actions on that agent: call,
 * reassign, profile and tracking. The phlebotomist wins when both are set, and name, phone, id,
 * title and icon follow that choice. chips() offers what applies to the order and tap() leads a
 * chip's code to its handler. Reassigning goes from the selector to a confirmation to the request,
 * and the answered order leaves through handOrder. Order, user id, tracker state and busy flags
 * feed the chips, so their setters emit chipsChanged.
 */
#include "orders/page/orderagentcardstate.h"

#include "backend/api/laborderapi.h"
#include "orders/events/orderactionchip.h"
#include "orders/events/orderlinks.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

const QString kCallAgent = QStringLiteral("CALL_AGENT");
const QString kAssignAgent = QStringLiteral("ASSIGN_AGENT");
const QString kAgentProfile = QStringLiteral("VIEW_AGENT_PROFILE");

// The code is the string that tap() compares later, so the two places must agree. It is read as
// Latin-1.
OrderActionChip chip(const char *code, const QString &label, const char *icon, const QColor &color, bool busy)
{
    OrderActionChip c;
    c.code = QString::fromLatin1(code);
    c.label = label;
    c.icon = lucideIcon(icon);
    c.color = color;
    c.running = busy;
    return c;
}

} // namespace

OrderAgentCardState::OrderAgentCardState(QObject *parent)
    : OrderPageCardState(parent)
{
    // The chips take their colours from the theme when the list is built, so a theme change makes
    // the list stale.
    connect(ThemeController::instance(), &ThemeController::changed, this, &OrderAgentCardState::chipsChanged);
}

void OrderAgentCardState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
    emit chipsChanged();
}

void OrderAgentCardState::setTrackerRunning(bool running)
{
    if (running == m_trackerRunning)
        return;
    m_trackerRunning = running;
    emit orderChanged();
    emit chipsChanged();
}

void OrderAgentCardState::setCurrentUserId(const QString &id)
{
    if (id == m_userId)
        return;
    m_userId = id;
    emit orderChanged();
    emit chipsChanged();
}

bool OrderAgentCardState::shown() const
{
    return !m_order.isEmpty() && ((*m_order.item())->phlebotomist || (*m_order.item())->technician);
}

bool OrderAgentCardState::_isPhlebotomist() const
{
    return !m_order.isEmpty() && (*m_order.item())->phlebotomist.has_value();
}

QString OrderAgentCardState::_agentId() const
{
    if (m_order.isEmpty())
        return {};
    const LabOrderItem &order = *m_order.item();
    return order->phlebotomist ? (*order->phlebotomist)->id
        : order->technician    ? (*order->technician)->id
                               : QString();
}

QString OrderAgentCardState::_agentPhone() const
{
    if (m_order.isEmpty())
        return {};
    const LabOrderItem &order = *m_order.item();
    // A phlebotomist's phone is used even when it is empty; there is no fallback to the
    // technician's number.
    return order->phlebotomist ? (*order->phlebotomist)->phone
        : order->technician    ? (*order->technician)->phone
                               : QString();
}

QString OrderAgentCardState::_agentName() const
{
    // Past this check the order has at least one of the two, so without a phlebotomist the
    // technician can be dereferenced.
    if (!shown())
        return QStringLiteral("Agent");
    const LabOrderItem &order = *m_order.item();
    return order->phlebotomist ? (*order->phlebotomist)->name : (*order->technician)->name;
}

QString OrderAgentCardState::agentName() const
{
    return _agentName();
}

QString OrderAgentCardState::_agentTitle() const
{
    // Everything but a phlebotomist takes the technician's title, an empty order included.
    return _isPhlebotomist() ? QStringLiteral("Phlebotomist") : QStringLiteral("Field Technician");
}

QString OrderAgentCardState::agentTitle() const
{
    return _agentTitle();
}

AppIconData OrderAgentCardState::_agentIcon() const
{
    return _isPhlebotomist() ? lucideIcon("user") : lucideIcon("user-cog");
}

AppIconData OrderAgentCardState::agentIcon() const
{
    return _agentIcon();
}

bool OrderAgentCardState::_isAssignedToMe() const
{
    const QString id = _agentId();
    // The check for an empty id keeps a missing agent from matching a user id that is not set.
    return !id.isEmpty() && id == m_userId;
}

QColor OrderAgentCardState::accent() const
{
    const SemanticColors colors = ThemeController::instance()->colors();
    return isLive() ? colors.success : colors.primary;
}

QList<OrderCardRow> OrderAgentCardState::rows() const
{
    QList<OrderCardRow> list;
    if (!shown())
        return list;
    OrderCardRow name;
    name.key = QStringLiteral("name");
    name.label = QStringLiteral("Name");
    name.value = _agentName();
    name.icon = lucideIcon("user");
    list << name;
    // The row is left out without a number, so a shown card has one row or two.
    if (const QString phone = _agentPhone(); !phone.isEmpty()) {
        OrderCardRow row;
        row.key = QStringLiteral("phone");
        row.label = QStringLiteral("Phone");
        row.value = phone;
        row.icon = lucideIcon("phone");
        list << row;
    }
    return list;
}

QVariantList OrderAgentCardState::rowList() const
{
    QVariantList list;
    for (const OrderCardRow &row : rows())
        list.append(QVariant::fromValue(row));
    return list;
}

QList<OrderActionChip> OrderAgentCardState::chips() const
{
    QList<OrderActionChip> list;
    if (!shown())
        return list;
    const LabOrderItem &order = *m_order.item();
    const SemanticColors colors = ThemeController::instance()->colors();
    const QColor tint = accent();
    const char *agentIcon = _isPhlebotomist() ? "user" : "user-cog";
    // Calling needs both the allowed action and a number to dial.
    if (OrderAllowed::action(order, kCallAgent) && !_agentPhone().isEmpty())
        list << chip("call", QStringLiteral("Call"), "phone", tint, m_callBusy);
    // Reassigning is looked up among the order's events, the call and the profile among its
    // actions. The same code is sent later as the transition.
    if (OrderAllowed::event(order, kAssignAgent))
        list << chip("reassign", QStringLiteral("Reassign"), agentIcon, colors.warning, m_reassignBusy);
    if (OrderAllowed::action(order, kAgentProfile))
        list << chip("profile", QStringLiteral("Profile"), "user-search", colors.textSecondary, false);
    // Tracking depends on the assignment to the current user and not on an allowed action. Both
    // labels share the code "track", so tap() treats them alike.
    if (_isAssignedToMe())
        list << (m_trackerRunning ? chip("track", QStringLiteral("Live"), "navigation", tint, false)
                                  : chip("track", QStringLiteral("Track"), "map-pin", tint, false));
    return list;
}

QVariantList OrderAgentCardState::chipList() const
{
    QVariantList list;
    for (const OrderActionChip &c : chips())
        list.append(QVariant::fromValue(c));
    return list;
}

QString OrderAgentCardState::equipment() const
{
    // Equipment goes with a technician only: once a phlebotomist is set, the order's equipment
    // details are not shown.
    if (m_order.isEmpty() || _isPhlebotomist() || !shown())
        return {};
    const std::optional<QString> &details = (*m_order.item())->equipmentDetails;
    return details && !details->isEmpty() ? QStringLiteral("Equipment: ") + *details : QString();
}

QString OrderAgentCardState::confirmationTitle() const
{
    // The event's own title wins if it has one; otherwise the title is built, for example
    // "Reassign Phlebotomist".
    if (!m_order.isEmpty())
        if (const auto event = OrderAllowed::event(*m_order.item(), kAssignAgent);
            event && (*event)->confirmationTitle)
            return *(*event)->confirmationTitle;
    return QStringLiteral("Reassign ") + _agentTitle();
}

QString OrderAgentCardState::confirmationMessage(const AgentOption &agent) const
{
    // The event's message is used as it stands, without the picked agent's name; only the fallback
    // names the agent.
    if (!m_order.isEmpty())
        if (const auto event = OrderAllowed::event(*m_order.item(), kAssignAgent);
            event && (*event)->confirmationMessage)
            return *(*event)->confirmationMessage;
    return QStringLiteral("Are you sure you want to reassign to ") + agent.label + u'?';
}

QString OrderAgentCardState::reassignedText(const AgentOption &agent) const
{
    return _agentTitle() + QStringLiteral(" reassigned to ") + agent.label;
}

JsonObject OrderAgentCardState::reassignMetadata(const AgentOption &agent) const
{
    // The type follows the order's present agent and not the picked option: an order with a
    // phlebotomist sends PHLEBOTOMIST, any other TECHNICIAN.
    return JsonObject(Json{{"agentId", agent.value.toStdString()}, {"agentName", agent.label.toStdString()},
        {"agentType", _isPhlebotomist() ? "PHLEBOTOMIST" : "TECHNICIAN"}});
}

void OrderAgentCardState::tap(const QString &code)
{
    // While a call or a reassignment is busy its code matches no branch, so a second tap does
    // nothing.
    if (code == QLatin1String("call") && !m_callBusy)
        _handleCall();
    else if (code == QLatin1String("reassign") && !m_reassignBusy)
        _showAgentSelector();
    else if (code == QLatin1String("profile"))
        _viewProfile();
    else if (code == QLatin1String("track"))
        _handleTrack();
}

QCoro::Task<> OrderAgentCardState::_handleCall()
{
    QPointer<OrderAgentCardState> self(this);
    const QString phone = _agentPhone();
    // handleCall() can get here without the chip, which is offered only when there is a number.
    if (phone.isEmpty()) {
        showMessage(QStringLiteral("Phone number not available"), MessageKind::Error);
        co_return;
    }
    setCallBusy(true);
    auto launching = OrderLinks::launch(
        OrderLinks::phone(QStringLiteral("tel"), phone), QStringLiteral("Cannot launch phone app"));
    const std::optional<QString> failure = co_await std::move(launching);
    if (!self)
        co_return;
    // The failure only decides whether a message is shown; its own text is not used.
    if (failure)
        showMessage(QStringLiteral("Could not open phone app"), MessageKind::Error);
    setCallBusy(false);
}

QCoro::Task<> OrderAgentCardState::handleCall()
{
    return _handleCall();
}

QCoro::Task<> OrderAgentCardState::_showAgentSelector()
{
    QPointer<OrderAgentCardState> self(this);
    if (!shown())
        co_return;
    const auto kind
        = _isPhlebotomist() ? AgentSelectorState::Kind::Phlebotomist : AgentSelectorState::Kind::Technician;
    auto picking = AgentSelectorState::pick(view(), kind, (*m_order.item())->labId);
    const std::optional<AgentOption> agent = co_await std::move(picking);
    // The card may have gone while the selector was open, and without a picked agent the order
    // stays as it is.
    if (!self || !agent)
        co_return;
    auto reassigning = _reassignAgent(*agent);
    co_await std::move(reassigning);
}

QCoro::Task<> OrderAgentCardState::_reassignAgent(AgentOption agent)
{
    QPointer<OrderAgentCardState> self(this);
    // Checked here as well, since the order may have been emptied during the selection and
    // reassignAgent() comes in directly.
    if (m_order.isEmpty())
        co_return;
    // Order, success text and metadata are fixed before the first wait. Later m_order may hold
    // another order, and the agent title and type would follow that one.
    const LabOrderItem order = *m_order.item();
    const QString done = reassignedText(agent);
    const JsonObject metadata = reassignMetadata(agent);
    auto asking = WidgetHelper::confirmAction(view(), confirmationTitle(), confirmationMessage(agent));
    const std::optional<bool> yes = co_await std::move(asking);
    // Only an explicit yes goes on; no answer and "no" both end here with nothing sent.
    if (!self || yes != true)
        co_return;
    // Set only now, so the chip does not show as running during the selection and the
    // confirmation.
    setReassignBusy(true);
    // Stays unset when the call throws, which tells an exception from a refusal that arrives with
    // its own message.
    std::optional<ApiResponse<LabOrderItem>> answer;
    QString exception;
    try {
        LabOrderApi api;
        auto call = api.performTransition(kAssignAgent, order->labId, order->id, std::nullopt, metadata);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        exception = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (!answer) {
        showMessage(QStringLiteral("Error reassigning: ") + exception, MessageKind::Error);
    } else if (answer->success) {
        showMessage(done, MessageKind::Success);
        // An answer without data gives an empty record, on which the page loads the order again.
        handOrder(OrderRecord(std::move(answer->data)));
    } else {
        showMessage(answer->message, MessageKind::Error);
    }
    // Handlers of the message or of the handed order may have destroyed the card, so it is checked
    // again before a member is touched.
    if (self)
        setReassignBusy(false);
}

QCoro::Task<> OrderAgentCardState::reassignAgent(AgentOption agent)
{
    return _reassignAgent(std::move(agent));
}

void OrderAgentCardState::_viewProfile()
{
    if (m_order.isEmpty())
        return;
    // A route in the action's payload comes first, and the return keeps the path built from the id
    // from being pushed as well.
    if (const auto profile = OrderAllowed::action(*m_order.item(), kAgentProfile))
        if (const auto route = OrderAllowed::payloadText(*profile, "route")) {
            Router::instance()->push(*route);
            return;
        }
    // Encoding keeps the id within one path segment: "a/b" becomes "a%2Fb". Without an id nothing
    // is opened.
    if (const QString id = _agentId(); !id.isEmpty())
        Router::instance()->push(
            QStringLiteral("/agent/") + QString::fromLatin1(QUrl::toPercentEncoding(id)));
}

void OrderAgentCardState::_handleTrack()
{
    // Both ids go into the route's parameters, so tracking does not start without an order or a
    // user.
    if (m_order.isEmpty() || m_userId.isEmpty())
        return;
    Router::instance()->pushNamed(QStringLiteral("track"),
        {{QStringLiteral("userId"), m_userId}, {QStringLiteral("entity"), QStringLiteral("LAB_ORDER")},
            {QStringLiteral("entityId"), (*m_order.item())->id}});
}

void OrderAgentCardState::setCallBusy(bool busy)
{
    // Set before the signal, because chips() copies the flag into the chip when the list is read
    // again.
    m_callBusy = busy;
    emit chipsChanged();
}

void OrderAgentCardState::setReassignBusy(bool busy)
{
    m_reassignBusy = busy;
    emit chipsChanged();
}

} // namespace halvo
