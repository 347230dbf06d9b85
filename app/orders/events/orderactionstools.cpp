// The card's tools: what a tap on an enabled action does.

#include "orders/events/orderactionscardstate.h"

#include "orders/events/orderactionpayload.h"

#include <QClipboard>
#include <QGuiApplication>

namespace halvo {

using OrderActionPayload::numberOf;
using OrderActionPayload::segment;
using OrderActionPayload::textOf;

// Picks one branch by the action's code and, for file views and sheets, by its actionType. The
// order of the tests matters: the two utility codes come before the kind, and the kind before the
// remaining codes, so a CALL_CUSTOMER action of kind BOTTOM_SHEET goes to _openBottomSheet and
// places no call.
QCoro::Task<> OrderActionsCardState::_dispatchAction(LabOrderAction action)
{
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    const QString code = action->action;
    const QString kind = action->actionType;
    // An absent payload becomes an empty object, so the lookups below can read it without testing
    // the optional each time.
    const JsonObject payload = action->payload.value_or(JsonObject());
    // With the segments "L1" and "7" this is "/order/L1/7"; the order pages at the end append
    // their suffix to it, as in "/order/L1/7/invoice".
    const QString detail = QStringLiteral("/order/") + segment(order->labId) + u'/' + segment(order->id);
    // The payload's own phone wins; otherwise the first fallback that is present and not empty is
    // taken. For CALL_AGENT with no phone in the payload, an empty phlebotomist number and a
    // technician number "12345", the result is "12345".
    const auto phoneOf = [&payload](std::initializer_list<std::optional<QString>> fallbacks) {
        std::optional<QString> phone = textOf(payload, "phone");
        for (const auto &fallback : fallbacks)
            if (!phone && fallback && !fallback->isEmpty())
                phone = fallback;
        return phone;
    };
    // Without the id in the payload no page is pushed and no message is shown.
    const auto pushWith = [this, &payload](const QString &prefix, const char *key) {
        if (const std::optional<QString> id = textOf(payload, key))
            push(prefix + segment(*id));
    };
    // An order may have no agent in a role; that gives an empty optional, which phoneOf skips.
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
        // The task of openLink is not awaited. A QCoro task starts running when it is called, so
        // this method ends without waiting for the launcher, and a failure is reported from
        // openLink itself.
        if (const auto phone = phoneOf({order->patient->phone}))
            openLink(QPointer<OrderActionsCardState>(this), phoneLink(QStringLiteral("tel"), *phone),
                QStringLiteral("Could not open phone app"));
    } else if (code == QLatin1String("CALL_AGENT")) {
        if (const auto phone = phoneOf({agentPhone(order->phlebotomist), agentPhone(order->technician)}))
            openLink(QPointer<OrderActionsCardState>(this), phoneLink(QStringLiteral("tel"), *phone),
                QStringLiteral("Could not open phone app"));
    } else if (code == QLatin1String("MESSAGE_CUSTOMER")) {
        if (const auto phone = phoneOf({order->patient->phone}))
            openLink(QPointer<OrderActionsCardState>(this), phoneLink(QStringLiteral("sms"), *phone),
                QStringLiteral("Could not open messages app"));
    } else if (code == QLatin1String("VIEW_PATIENT_ADDRESS_ON_MAP")) {
        const auto lat = numberOf(payload, "lat");
        const auto lng = numberOf(payload, "lng");
        // Tests that both values are present, not that they are non-zero, so a coordinate of 0
        // still opens the map.
        if (lat && lng)
            openLink(QPointer<OrderActionsCardState>(this), mapSearchLink(*lat, *lng),
                QStringLiteral("Could not open maps"));
    } else if (code == QLatin1String("COPY_PATIENT_ADDRESS")) {
        if (const auto address = textOf(payload, "address")) {
            QGuiApplication::clipboard()->setText(*address);
            showMessage(QStringLiteral("Address copied"), MessageKind::Success);
        }
    } else if (code == QLatin1String("VIEW_ORDER_DETAIL")) {
        push(detail);
    } else if (code == QLatin1String("VIEW_PATIENT_PROFILE")) {
        pushWith(QStringLiteral("/patient/"), "profileId");
    } else if (code == QLatin1String("VIEW_SPECIAL_INSTRUCTIONS")) {
        // Instructions made of spaces alone count as none; any other text is passed on untrimmed.
        const QString text = order->specialInstructions && !order->specialInstructions->trimmed().isEmpty()
            ? *order->specialInstructions
            : QStringLiteral("No special instructions.");
        showInstructions(view(), text);
    } else if (code == QLatin1String("VIEW_PRESCRIPTION")) {
        if (const auto url = textOf(payload, "url"))
            openLink(QPointer<OrderActionsCardState>(this), prescriptionLink(*url),
                QStringLiteral("Could not open the prescription"));
    } else if (code == QLatin1String("VIEW_AGENT_PROFILE")) {
        pushWith(QStringLiteral("/agent/"), "agentId");
    } else {
        static const QHash<QString, QString> orderPages = {
            {QStringLiteral("VIEW_COLLECTION_RECEIPT"), QStringLiteral("/receipt")},
            {QStringLiteral("VIEW_INVOICE"), QStringLiteral("/invoice")},
            {QStringLiteral("VIEW_STAGE_HISTORY"), QStringLiteral("/history")},
            {QStringLiteral("RAISE_ISSUE"), QStringLiteral("/issue")},
            {QStringLiteral("ESCALATE_ORDER"), QStringLiteral("/escalate")},
        };
        // A code that matched nothing above and has no page ends in the "coming soon" toast with
        // the action's label.
        if (const auto page = orderPages.constFind(code); page != orderPages.constEnd())
            push(detail + *page);
        else
            showMessage(action->label + QStringLiteral(" \u2014 coming soon"), MessageKind::Info);
    }
}

} // namespace halvo
