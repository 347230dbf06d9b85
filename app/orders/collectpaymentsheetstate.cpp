/*
 * Backs a sheet on which staff confirm that an order's payment was received. The order and an
 * optional payload determine the amounts shown, and _submit sends both to the lab order API in a
 * coroutine, then reports through a toast and signals. m_submitting and m_closed control that
 * path: the first blocks a second post while one runs, the second drops a result that arrives
 * after closing.
 */
#include "orders/collectpaymentsheetstate.h"

#include "backend/api/laborderapi.h"
#include "orders/ordermoney.h"
#include "orders/ordersheets.h"
#include "shell/feedback/widgethelper.h"

#include <nlohmann/json.hpp>

namespace halvo {

CollectPaymentBottomSheetState::CollectPaymentBottomSheetState(QObject *parent)
    : QObject(parent)
{
}

void CollectPaymentBottomSheetState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
}

void CollectPaymentBottomSheetState::setPayload(std::optional<JsonObject> payload)
{
    // Shares orderChanged with setOrder because the amount depends on both.
    m_payload = std::move(payload);
    emit orderChanged();
}

QVariant CollectPaymentBottomSheetState::payloadValue() const
{
    return m_payload ? QVariant::fromValue(*m_payload) : QVariant();
}

void CollectPaymentBottomSheetState::setPayloadValue(const QVariant &value)
{
    // The stored type must match exactly. Any other value, an invalid QVariant included, clears
    // the payload.
    if (value.metaType() == QMetaType::fromType<JsonObject>())
        setPayload(value.value<JsonObject>());
    else if (value.metaType() == QMetaType::fromType<std::optional<JsonObject>>())
        setPayload(value.value<std::optional<JsonObject>>());
    else
        setPayload(std::nullopt);
}

void CollectPaymentBottomSheetState::setView(QObject *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

double CollectPaymentBottomSheetState::amount() const
{
    // A numeric amount in the payload wins over the balance: with 250 there and a balance of 900,
    // amountText shows 250 while dueText still shows 900.
    if (m_payload && m_payload->value("amount").is_number())
        return m_payload->value("amount").get<double>();
    return m_order.isEmpty() ? 0 : (*m_order.item())->balance;
}

QString CollectPaymentBottomSheetState::amountText() const
{
    return OrderMoney::amount(amount());
}

QString CollectPaymentBottomSheetState::dueText() const
{
    return OrderMoney::amount(m_order.isEmpty() ? 0 : (*m_order.item())->balance);
}

QString CollectPaymentBottomSheetState::notice() const
{
    return QStringLiteral("By confirming, you acknowledge that you have received ") + amountText()
        + QStringLiteral(" from the patient and the payment will be marked as collected.");
}

QCoro::Task<> CollectPaymentBottomSheetState::_submit()
{
    if (m_submitting || m_closed || m_order.isEmpty())
        co_return;
    // The sheet may be destroyed while the call is awaited; the QPointer then turns null, where
    // this would dangle.
    QPointer<CollectPaymentBottomSheetState> self(this);
    setSubmitting(true);
    // The call works on copies of order and payload, so later changes to the members do not affect
    // a running post.
    const LabOrderItem order = *m_order.item();
    auto posting = OrderSheets::call([order, payload = m_payload](LabOrderApi &api) {
        return api.collectPayment(order->labId, order->id, payload);
    });
    const OrderSheets::Posted posted = co_await std::move(posting);
    if (!self || self->m_closed)
        co_return;
    self->toast(posted.message, posted.success ? QStringLiteral("success") : QStringLiteral("error"));
    if (posted.order)
        emit self->succeeded(*posted.order);
    // Checked again because a handler of succeeded may close or delete the sheet.
    if (self && !self->m_closed)
        self->setSubmitting(false);
}

void CollectPaymentBottomSheetState::close()
{
    // Set before the signal, so that handlers and a pending _submit already find the sheet closed.
    m_closed = true;
    emit closeRequested();
}

void CollectPaymentBottomSheetState::setSubmitting(bool submitting)
{
    if (submitting == m_submitting)
        return;
    m_submitting = submitting;
    emit submittingChanged();
}

void CollectPaymentBottomSheetState::toast(const QString &message, const QString &type)
{
    // The toast needs a view, but the signal goes out either way.
    if (m_view)
        WidgetHelper::showToast(m_view, message, type);
    emit notified(message, type);
}

} // namespace halvo
