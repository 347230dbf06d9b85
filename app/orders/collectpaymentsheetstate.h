#pragma once

// The confirmation that the patient's payment was received: the amount to confirm (the action's
// "amount" when it is a number, else the order's balance), the notice, and the order service's
// "collect-payment" with the action's payload as it came (an empty object without one). The
// order of the answer goes out through `succeeded`; the view closes itself on it and on
// `closeRequested`. An answer that arrives after `close()` is dropped.

#include "domain/jsonvalues.h"
#include "orders/orderrecord.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class CollectPaymentBottomSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged)
    // The action's payload: a JsonObject (or an optional one); anything else is none.
    Q_PROPERTY(QVariant payload READ payloadValue WRITE setPayloadValue NOTIFY orderChanged)
    // The sheet's view: the context of its toasts.
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QString orderId READ orderId NOTIFY orderChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY orderChanged)
    Q_PROPERTY(QString dueText READ dueText NOTIFY orderChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY orderChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)

public:
    explicit CollectPaymentBottomSheetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    std::optional<JsonObject> payload() const { return m_payload; }
    void setPayload(std::optional<JsonObject> payload);
    QVariant payloadValue() const;
    void setPayloadValue(const QVariant &value);
    QObject *view() const { return m_view; }
    void setView(QObject *view);

    QString orderId() const { return m_order.id(); }
    // The payload's "amount" when it is a number, else the order's balance.
    double amount() const;
    QString amountText() const;
    QString dueText() const;
    QString notice() const;
    bool submitting() const { return m_submitting; }

    Q_INVOKABLE void submit() { _submit(); }
    QCoro::Task<> _submit();
    // The close button and "Cancel": always work; a running request's answer is then dropped.
    Q_INVOKABLE void close();

signals:
    void orderChanged();
    void viewChanged();
    void submittingChanged();
    // The payment was marked collected: the order of the answer (empty when it carried none).
    void succeeded(const halvo::OrderRecord &order);
    void closeRequested();
    // Every toast the sheet shows.
    void notified(const QString &message, const QString &type);

private:
    void setSubmitting(bool submitting);
    void toast(const QString &message, const QString &type);

    OrderRecord m_order;
    std::optional<JsonObject> m_payload;
    QPointer<QObject> m_view;
    bool m_submitting = false;
    bool m_closed = false;
};

} // namespace halvo
