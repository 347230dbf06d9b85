/*
 * Works out the amount of a payment to confirm and sends the confirmation for one order. Both
 * setters emit orderChanged because amount() reads the payload as well as the order, and the texts
 * follow from it. submit() and send() share _submit(), which hands the request to the base class's
 * post().
 */
#include "orders/sheets/collectpaymentbottomsheetstate.h"

#include "backend/api/laborderapi.h"
#include "orders/events/orderactionpayload.h"
#include "orders/ordermoney.h"
#include "orders/sheets/ordersheets.h"

#include <nlohmann/json.hpp>

namespace halvo {

CollectPaymentBottomSheetState::CollectPaymentBottomSheetState(QObject *parent)
    : OrderSheetState(parent)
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
    m_payload = std::move(payload);
    emit orderChanged();
}

QVariant CollectPaymentBottomSheetState::payloadValue() const
{
    return OrderActionPayload::toVariant(m_payload);
}

void CollectPaymentBottomSheetState::setPayloadValue(const QVariant &value)
{
    setPayload(OrderActionPayload::fromVariant(value));
}

double CollectPaymentBottomSheetState::amount() const
{
    // A numeric 0 is used as it is, while a text such as "250" is no number and leaves the balance
    // to decide.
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
    // The balance alone: with a payload amount of 200 and a balance of 500, amountText() stands
    // for 200 and this for 500.
    return OrderMoney::amount(m_order.isEmpty() ? 0 : (*m_order.item())->balance);
}

QString CollectPaymentBottomSheetState::notice() const
{
    return QStringLiteral("By confirming, you acknowledge that you have received ") + amountText()
        + QStringLiteral(" from the patient and the payment will be marked as collected.");
}

QCoro::Task<> CollectPaymentBottomSheetState::_submit()
{
    if (busy() || closed() || m_order.isEmpty())
        co_return;
    // The lambdas hold copies, so a later setOrder() or setPayload() does not change a request
    // under way.
    const LabOrderItem order = *m_order.item();
    auto posting = post([order, payload = m_payload] {
        return OrderSheets::call([order, payload](LabOrderApi &api) {
            return api.collectPayment(order->labId, order->id, payload);
        });
    });
    co_await std::move(posting);
}

QCoro::Task<> CollectPaymentBottomSheetState::send()
{
    return _submit();
}

} // namespace halvo
