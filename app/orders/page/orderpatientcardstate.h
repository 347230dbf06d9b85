#pragma once

// The patient card of the order page: name, phone, e-mail and details, and "Call" / "Message"
// when the server allows them; both dial the number the "CALL_CUSTOMER" action carries, else the
// patient's own. Links go to the system; each chip is busy while its link is being opened.

#include "orders/orderrecord.h"
#include "orders/page/ordercardparts.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class OrderPatientCardState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    // OrderCardRow values: Name, then Phone, Email and Details when there is something to show.
    Q_PROPERTY(QVariantList rows READ rowList NOTIFY orderChanged FINAL)
    // OrderActionChip values ("call", "message"), each only when its action is enabled.
    Q_PROPERTY(QVariantList chips READ chipList NOTIFY chipsChanged FINAL)
    Q_PROPERTY(bool callBusy READ callBusy NOTIFY chipsChanged FINAL)
    Q_PROPERTY(bool messageBusy READ messageBusy NOTIFY chipsChanged FINAL)

public:
    explicit OrderPatientCardState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);

    static QString title() { return QStringLiteral("Patient Information"); }
    QList<OrderCardRow> rows() const;
    QVariantList rowList() const;
    QVariantList chipList() const;
    bool callBusy() const { return m_callBusy; }
    bool messageBusy() const { return m_messageBusy; }

    bool canCall() const;
    bool canMessage() const;
    // The "phone" of the enabled "CALL_CUSTOMER" action, else the patient's phone; none when empty.
    std::optional<QString> resolvePhone() const;
    // "FEMALE • 34 yrs", "34 yrs", "FEMALE"; empty without gender and age.
    static QString details(const LabOrderItem &order);

    // A tap on a chip by its code.
    Q_INVOKABLE void tap(const QString &code);
    QCoro::Task<> handleCall();
    QCoro::Task<> handleMessage();

signals:
    void orderChanged();
    void chipsChanged();

private:
    static QCoro::Task<> open(QPointer<OrderPatientCardState> self, bool message);
    void setBusy(bool message, bool busy);

    OrderRecord m_order;
    bool m_callBusy = false;
    bool m_messageBusy = false;

    bool _canCall() const;
    bool _canMessage() const;
    QCoro::Task<> _handleCall();
    QCoro::Task<> _handleMessage();
    std::optional<QString> _resolvePhone() const;
};

} // namespace halvo
