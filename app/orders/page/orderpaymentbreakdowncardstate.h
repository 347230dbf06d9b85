#pragma once

// The money card of the order page: the bill's rows, the payout and commission, what the customer
// paid and owes, the payment line and any refund; and the money operations the order allows:
// collecting the balance (confirmation, then the payment event), generating a receipt or an
// invoice (a toast only), and opening the financial summary or the commission details. The order
// a collection returns goes out through `updated`.
//
//   OrderPaymentBreakdownCardState { id: money; order: card.order; view: card }
//   Button { text: money.collectText; enabled: !money.processing; onClicked: money.collect() }

#include "domain/laborder.h"
#include "orders/orderrecord.h"
#include "orders/page/orderpagecardstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halvo {

class Invoice;
template <typename T> struct ApiResponse;

// An amount row of the card; deductions are negative.
struct OrderPaymentRow {
    Q_GADGET
    QML_VALUE_TYPE(orderPaymentRow)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(double amount MEMBER amount CONSTANT FINAL)
    Q_PROPERTY(bool bold MEMBER bold CONSTANT FINAL)
public:
    QString label;
    double amount = 0;
    bool bold = false;
    bool operator==(const OrderPaymentRow &) const = default;
};

// A shortcut chip: "financial", "commission", "invoice" or "receipt".
struct OrderPaymentShortcut {
    Q_GADGET
    QML_VALUE_TYPE(orderPaymentShortcut)
    Q_PROPERTY(QString key MEMBER key CONSTANT FINAL)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT FINAL)
public:
    QString key;
    QString label;
    QString icon; // a Lucide name
};

class OrderPaymentBreakdownCardState : public halvo::OrderPageCardState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool processing READ processing NOTIFY processingChanged FINAL)
    Q_PROPERTY(QVariantList rows READ rowList NOTIFY orderChanged FINAL)
    // Zero: no platform discount row.
    Q_PROPERTY(double platformDiscount READ platformDiscount NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString payoutText READ payoutText NOTIFY orderChanged FINAL)
    // Empty without a commission.
    Q_PROPERTY(QString commissionText READ commissionText NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged FINAL)
    Q_PROPERTY(double paid READ paid NOTIFY orderChanged FINAL)
    Q_PROPERTY(double balance READ balance NOTIFY orderChanged FINAL)
    // The balance chip is in the warning colour while anything is due, else in the success colour.
    Q_PROPERTY(bool balanceDue READ balanceDue NOTIFY orderChanged FINAL)
    // Empty without a payment option.
    Q_PROPERTY(QString paymentText READ paymentText NOTIFY orderChanged FINAL)
    // Empty without a refund.
    Q_PROPERTY(QString refundText READ refundText NOTIFY orderChanged FINAL)
    // Empty: no shortcut row.
    Q_PROPERTY(QVariantList shortcuts READ shortcutList NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool canCollectPayment READ canCollectPayment NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString collectText READ collectText NOTIFY orderChanged FINAL)

public:
    explicit OrderPaymentBreakdownCardState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    bool processing() const { return m_processing; }

    QList<OrderPaymentRow> rows() const;
    QVariantList rowList() const;
    double platformDiscount() const;
    QString payoutText() const;
    QString commissionText() const;
    QString totalText() const;
    double paid() const;
    double balance() const;
    bool balanceDue() const { return balance() > 0; }
    QString paymentText() const;
    QString refundText() const;
    QList<OrderPaymentShortcut> shortcuts() const;
    QVariantList shortcutList() const;
    QString collectText() const;

    bool canCollectPayment() const;
    QString collectPaymentEvent() const;
    // The collection's confirmation: the event's texts, or "Confirm Payment" and
    // "Mark ₹<balance> as received?".
    QString confirmationTitle() const;
    QString confirmationMessage() const;
    // An amount rounded to whole rupees, halves away from zero ("1250").
    static QString wholeRupees(double amount);

    Q_INVOKABLE void collect();
    Q_INVOKABLE void runShortcut(const QString &key);
    QCoro::Task<> openSheet(QString sheet);

signals:
    void orderChanged();
    void processingChanged();

private:
    void setProcessing(bool processing);

    OrderRecord m_order;
    bool m_processing = false;

    std::optional<LabOrderAction> _action(const QString &code) const;
    bool _canCollectPayment() const;
    bool _canViewCommission() const;
    bool _canViewFinancial() const;
    QString _collectPaymentEvent() const;
    std::optional<LabOrderEvent> _event(const QString &code) const;
    QCoro::Task<> _generateInvoice();
    QCoro::Task<> _generateReceipt();
    // Awaits the invoice or receipt that `request` asks the server to make and shows its answer.
    template <class Api>
    static QCoro::Task<> generateDocument(QPointer<OrderPaymentBreakdownCardState> self,
        std::function<QCoro::Task<ApiResponse<Invoice>>(Api &)> request);
    QCoro::Task<> _handleCollect(QString title, QString message);
};

} // namespace halvo
