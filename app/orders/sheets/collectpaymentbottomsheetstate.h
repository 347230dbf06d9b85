#pragma once

// The confirmation that the patient's payment was received: the amount to confirm (the action's
// "amount" when it is a number, else the order's balance), the notice, and the order service's
// "collect-payment" with the action's payload as it came (an empty object without one). The
// order of the answer goes out through `succeeded`; the view closes itself on it and on
// `closeRequested`. An answer that arrives after `close()` is dropped.

#include "domain/jsonvalues.h"
#include "orders/orderrecord.h"
#include "orders/sheets/ordersheetstate.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class CollectPaymentBottomSheetState : public halvo::OrderSheetState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    // The action's payload: a JsonObject (or an optional one); anything else is none.
    Q_PROPERTY(QVariant payload READ payloadValue WRITE setPayloadValue NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString orderId READ orderId NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString amountText READ amountText NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString dueText READ dueText NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString notice READ notice NOTIFY orderChanged FINAL)

public:
    explicit CollectPaymentBottomSheetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    std::optional<JsonObject> payload() const { return m_payload; }
    void setPayload(std::optional<JsonObject> payload);
    QVariant payloadValue() const;
    void setPayloadValue(const QVariant &value);

    QString orderId() const { return m_order.id(); }
    // The payload's "amount" when it is a number, else the order's balance.
    double amount() const;
    QString amountText() const;
    QString dueText() const;
    QString notice() const;

    Q_INVOKABLE void submit() { _submit(); }
    QCoro::Task<> send();

signals:
    void orderChanged();

private:
    OrderRecord m_order;
    std::optional<JsonObject> m_payload;

    QCoro::Task<> _submit();
};

} // namespace halvo
