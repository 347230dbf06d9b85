/*
 * Takes an order event from tap to result: optional confirmation, optional remarks, then the
 * request and its toast. runEvent gathers the answers and hands them to sendEvent, which can also
 * be called directly with a payload. Both share the set of running codes, which is marked only
 * once sending starts, so open dialogs do not count as running. Each wait is followed by a test
 * that the card still exists.
 */
#include "orders/events/ordereventcardstate.h"

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "shell/common/orderremarksstate.h"

#include <QPointer>

#include <exception>

namespace halvo {

OrderEventCardState::OrderEventCardState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
}

QCoro::Task<> OrderEventCardState::runEvent(
    QString labId, QString orderId, LabOrderEvent event, QString remarksHint)
{
    QPointer<OrderEventCardState> self(this);
    const QString code = event->event;
    if (event->requiresConfirmation) {
        auto asking = confirm(event->confirmationTitle.value_or(event->label),
            event->confirmationMessage.value_or(QStringLiteral("Are you sure you want to proceed?")));
        const bool yes = co_await std::move(asking);
        if (!self || !yes)
            co_return;
    }
    std::optional<QString> remarks;
    if (event->requiresRemarks || OrderEventEndpoint::alwaysRequiresRemarks(code)) {
        auto asking = OrderRemarksState::ask(view(), event->confirmationTitle.value_or(event->label),
            event->remarksPrompt.value_or(remarksHint));
        remarks = co_await std::move(asking);
        // A dismissed prompt gives no remarks and drops the event, even if it was confirmed
        // before.
        if (!self || !remarks)
            co_return;
    }
    // A second tap may have started the same event while a dialog was open.
    if (isRunning(code))
        co_return;
    auto sending = sendEvent(std::move(labId), std::move(orderId), code, std::move(remarks), std::nullopt);
    co_await std::move(sending);
}

QCoro::Task<> OrderEventCardState::sendEvent(QString labId, QString orderId, QString code,
    std::optional<QString> remarks, std::optional<JsonObject> payload)
{
    QPointer<OrderEventCardState> self(this);
    setRunning(code, true);
    std::optional<ApiResponse<LabOrderItem>> answer;
    QString failure;
    try {
        LabOrderApi api;
        // Simple codes go to a path of their own; the rest pass their code to the general
        // transition call.
        if (OrderEventEndpoint::isSimple(code)) {
            auto call = api.callTypedEndpoint(
                labId, orderId, OrderEventEndpoint::pathFor(code), remarks, std::move(payload));
            answer = co_await std::move(call);
        } else {
            auto call = api.performTransition(code, labId, orderId, remarks, std::move(payload));
            answer = co_await std::move(call);
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (answer) {
        showMessage(answer->message, kindOf(answer->success));
        // Follow-up work runs only on success; a refused event just shows its message.
        if (answer->success)
            eventSucceeded(std::move(answer->data));
    } else {
        showMessage(QStringLiteral("Error: ") + failure, MessageKind::Error);
    }
    // Tested again because the handlers called above may have led to the card's deletion.
    if (self)
        setRunning(code, false);
}

void OrderEventCardState::setRunning(const QString &code, bool running)
{
    if (running)
        m_running.insert(code);
    else
        m_running.remove(code);
    // Emitted on each call, even when the set did not change.
    emit runningChanged();
}

} // namespace halvo
