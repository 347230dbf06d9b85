/*
 * Breaks an order's amounts into rows and texts, works out which payment buttons the order allows,
 * and runs the collection, document and sheet flows behind them. The getters compute from the one
 * stored record on each call and answer an empty record with an empty or zero result. The flows
 * are coroutines that hold a guarded pointer, since the card can be destroyed while a dialog or
 * request is pending. An order changed by a flow is not stored here but goes out through
 * handOrder().
 */
#include "orders/page/orderpaymentbreakdowncardstate.h"

#include "backend/api/invoiceapi.h"
#include "backend/api/laborderapi.h"
#include "backend/api/receiptapi.h"
#include "orders/ordermoney.h"
#include "orders/page/ordercardparts.h"
#include "orders/sheets/ordersheets.h"
#include "shell/common/figures/figureformat.h"
#include "shell/common/variantlist.h"
#include "shell/feedback/widgethelper.h"

#include <cmath>

namespace halvo {

namespace {

// The two events that can record a collected payment; the home one is preferred when the order
// offers both.
const QString kAtHome = QStringLiteral("PAYMENT_COLLECTED_AT_HOME");
const QString kAtCounter = QStringLiteral("PAYMENT_COLLECTED_AT_COUNTER");

// Unset, zero, negative and NaN amounts all become 0, which the callers treat as nothing to show.
double positive(const std::optional<double> &amount)
{
    return amount && *amount > 0 ? *amount : 0;
}

QString errorText(const std::exception &e)
{
    return QStringLiteral("Error: ") + QString::fromUtf8(e.what());
}

} // namespace

OrderPaymentBreakdownCardState::OrderPaymentBreakdownCardState(QObject *parent)
    : OrderPageCardState(parent)
{
}

void OrderPaymentBreakdownCardState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
}

QList<OrderPaymentRow> OrderPaymentBreakdownCardState::rows() const
{
    QList<OrderPaymentRow> rows;
    if (m_order.isEmpty())
        return rows;
    const LabOrderItem &o = *m_order.item();
    // Amounts come in as positive sizes and a deduction is negated here, so an item discount of 50
    // becomes a row of -50. An amount of 0 adds no row.
    const auto add = [&rows](const char *label, double amount, bool deduction = false) {
        if (amount > 0)
            rows.append({QString::fromUtf8(label), deduction ? -amount : amount, false});
    };
    // The subtotal goes round `add`, so a subtotal of 0 is still listed and only an unset one is
    // left out.
    if (o->subTotal)
        rows.append({QStringLiteral("Subtotal"), *o->subTotal, false});
    add("Item Discount", positive(o->itemDiscount), true);
    add("Promo Discount", positive(o->promoDiscount), true);
    add("Referral Discount", positive(o->referralDiscount), true);
    // Points enter the list one to one as an amount: 20 redeemed points become a row of -20.
    add("Loyalty Points", o->loyaltyPointsRedeemed ? double(*o->loyaltyPointsRedeemed) : 0, true);
    add("Slot Fee", positive(o->slotFee));
    add("Distance Fee", positive(o->distanceFee));
    add("Value Based Fee", positive(o->valueBasedFee));
    add("Collection Fee", positive(o->collectionFees));
    add("Tax", positive(o->totalTax));
    return rows;
}

QVariantList OrderPaymentBreakdownCardState::rowList() const
{
    return variantList(rows());
}

double OrderPaymentBreakdownCardState::platformDiscount() const
{
    return m_order.isEmpty() ? 0 : positive((*m_order.item())->platformDiscount);
}

QString OrderPaymentBreakdownCardState::payoutText() const
{
    if (m_order.isEmpty())
        return {};
    const LabOrderItem &o = *m_order.item();
    // Without an amount of its own for the provider, the payout is the order's total.
    return OrderMoney::amount(o->providerOrderAmount.value_or(o->total));
}

QString OrderPaymentBreakdownCardState::commissionText() const
{
    // Only an unset commission gives no text; a commission of 0 still prints as "Commission: ₹0".
    if (m_order.isEmpty() || !(*m_order.item())->halvoCommission)
        return {};
    return QStringLiteral("Commission: \u20b9") + wholeRupees(*(*m_order.item())->halvoCommission);
}

QString OrderPaymentBreakdownCardState::totalText() const
{
    return m_order.isEmpty() ? QString() : OrderMoney::amount((*m_order.item())->total);
}

double OrderPaymentBreakdownCardState::paid() const
{
    return m_order.isEmpty() ? 0 : (*m_order.item())->paid;
}

double OrderPaymentBreakdownCardState::balance() const
{
    return m_order.isEmpty() ? 0 : (*m_order.item())->balance;
}

QString OrderPaymentBreakdownCardState::paymentText() const
{
    // The test is on the option's value, while the text shows its label.
    if (m_order.isEmpty() || (*m_order.item())->paymentOption->value.isEmpty())
        return {};
    return QStringLiteral("Payment: ") + (*m_order.item())->paymentOption->label;
}

QString OrderPaymentBreakdownCardState::refundText() const
{
    if (m_order.isEmpty())
        return {};
    const double refunded = positive((*m_order.item())->totalRefunded);
    return refunded > 0 ? QStringLiteral("Refunded: ") + OrderMoney::amount(refunded) : QString();
}

QList<OrderPaymentShortcut> OrderPaymentBreakdownCardState::shortcuts() const
{
    QList<OrderPaymentShortcut> list;
    const bool financial = _canViewFinancial();
    const bool commission = _canViewCommission();
    // Either view permission is enough for the invoice and receipt shortcuts, which have no check
    // of their own. An order that allows only the commission view therefore gets three shortcuts:
    // commission, invoice and receipt.
    if (!financial && !commission)
        return list;
    if (financial)
        list.append(
            {QStringLiteral("financial"), QStringLiteral("Financial Summary"), QStringLiteral("receipt")});
    if (commission)
        list.append({QStringLiteral("commission"), QStringLiteral("Commission"), QStringLiteral("percent")});
    list.append({QStringLiteral("invoice"), QStringLiteral("Generate Invoice"), QStringLiteral("file-text")});
    list.append(
        {QStringLiteral("receipt"), QStringLiteral("Generate Receipt"), QStringLiteral("file-check")});
    return list;
}

QVariantList OrderPaymentBreakdownCardState::shortcutList() const
{
    return variantList(shortcuts());
}

QString OrderPaymentBreakdownCardState::collectText() const
{
    return QStringLiteral("Collect  \u20b9") + wholeRupees(balance());
}

// Answers nothing for an empty record, so callers can ask for an event without testing the order
// first. _action() does the same.
std::optional<LabOrderEvent> OrderPaymentBreakdownCardState::_event(const QString &code) const
{
    return m_order.isEmpty() ? std::nullopt : OrderAllowed::event(*m_order.item(), code);
}

std::optional<LabOrderAction> OrderPaymentBreakdownCardState::_action(const QString &code) const
{
    return m_order.isEmpty() ? std::nullopt : OrderAllowed::action(*m_order.item(), code);
}

bool OrderPaymentBreakdownCardState::_canCollectPayment() const
{
    // Something must be owed and the order must offer one of the three ways to collect it. With a
    // balance of 0 the answer is no, whatever the order allows.
    return balance() > 0
        && (_event(kAtHome) || _event(kAtCounter) || _action(QStringLiteral("RECEIVE_PAYMENT")));
}

bool OrderPaymentBreakdownCardState::canCollectPayment() const
{
    return _canCollectPayment();
}

QString OrderPaymentBreakdownCardState::_collectPaymentEvent() const
{
    // The counter event is also the answer when neither event is offered, for instance when only
    // "RECEIVE_PAYMENT" allows the collection. The event lookup for the dialog texts then finds
    // nothing and the default wording is used.
    return _event(kAtHome) ? kAtHome : kAtCounter;
}

QString OrderPaymentBreakdownCardState::collectPaymentEvent() const
{
    return _collectPaymentEvent();
}

bool OrderPaymentBreakdownCardState::_canViewFinancial() const
{
    return _action(QStringLiteral("VIEW_FINANCIAL_SUMMARY")).has_value();
}

bool OrderPaymentBreakdownCardState::_canViewCommission() const
{
    return _action(QStringLiteral("VIEW_COMMISSION_DETAILS")).has_value();
}

QString OrderPaymentBreakdownCardState::confirmationTitle() const
{
    // The event's own title is used only when it is set and not empty.
    const std::optional<LabOrderEvent> event = _event(_collectPaymentEvent());
    if (event && (*event)->confirmationTitle && !(*event)->confirmationTitle->isEmpty())
        return *(*event)->confirmationTitle;
    return QStringLiteral("Confirm Payment");
}

QString OrderPaymentBreakdownCardState::confirmationMessage() const
{
    // The default wording for a balance of 1250 reads "Mark ₹1250 as received?", without a
    // thousands separator.
    const std::optional<LabOrderEvent> event = _event(_collectPaymentEvent());
    if (event && (*event)->confirmationMessage && !(*event)->confirmationMessage->isEmpty())
        return *(*event)->confirmationMessage;
    return QStringLiteral("Mark \u20b9") + wholeRupees(balance()) + QStringLiteral(" as received?");
}

QString OrderPaymentBreakdownCardState::wholeRupees(double amount)
{
    // NaN and infinity would otherwise be printed as words, so they are shown as 0.
    if (!std::isfinite(amount))
        amount = 0;
    // Rounding comes before formatting, so that QString::number has no fraction left to round by
    // its own rule.
    const double rounded = figures::roundHalfAwayFromZero(amount, 0);
    // Never "-0".
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

void OrderPaymentBreakdownCardState::collect()
{
    // The dialog texts are taken at the moment of the tap and do not follow later changes of the
    // order.
    if (!m_processing && _canCollectPayment())
        _handleCollect(confirmationTitle(), confirmationMessage());
}

// The first two keys open a sheet and the other two request a document; an unknown key does
// nothing. The tasks run on after this returns, as QCoro tasks start at the call.
void OrderPaymentBreakdownCardState::runShortcut(const QString &key)
{
    if (key == u"financial")
        openSheet(QStringLiteral("FinancialSummaryBottomSheet"));
    else if (key == u"commission")
        openSheet(QStringLiteral("CommissionDetailsBottomSheet"));
    else if (key == u"invoice")
        _generateInvoice();
    else if (key == u"receipt")
        _generateReceipt();
}

// The texts are taken by value, so the coroutine owns them across its suspensions.
QCoro::Task<> OrderPaymentBreakdownCardState::_handleCollect(QString title, QString message)
{
    QPointer<OrderPaymentBreakdownCardState> self(this);
    auto asking = WidgetHelper::confirmAction(view(), title, message);
    const std::optional<bool> yes = co_await std::move(asking);
    // The dialog can stay open for long, so everything is tested again: the card may be gone, the
    // order emptied or another collection started. A dialog closed without an answer gives no
    // value, which is not equal to true and ends here too. `self` must come first, because the
    // later tests read members.
    if (!self || yes != true || m_order.isEmpty() || m_processing)
        co_return;
    // A copy, so that the ids sent belong to one order even if m_order is replaced during the
    // request.
    const LabOrderItem order = *m_order.item();
    // Chosen after the confirmation, from the order as it stands now.
    const QString event = _collectPaymentEvent();
    setProcessing(true);
    try {
        // Held in the coroutine's frame, so the api object outlives the request it has started.
        LabOrderApi api;
        auto posting = api.performTransition(event, order->labId, order->id);
        const ApiResponse<LabOrderItem> answer = co_await std::move(posting);
        if (!self)
            co_return;
        // The server's message is shown for a refusal as well, and the success flag decides its
        // kind.
        self->showMessage(answer.message, kindOf(answer.success));
        if (answer.success)
            self->handOrder(OrderRecord(answer.data));
    } catch (const std::exception &e) {
        // The error is reported and control goes on below, so a failed request also ends the
        // processing state.
        if (self)
            self->showMessage(errorText(e), MessageKind::Error);
    }
    // Tested once more because handOrder() runs the listeners' code, which may have destroyed the
    // card.
    if (self)
        self->setProcessing(false);
}

// One path for both documents, since both requests answer with an Invoice and differ only in the
// api class. `request` is taken by value, so its captured order id lives in this coroutine's frame
// until the answer arrives.
template <class Api>
QCoro::Task<> OrderPaymentBreakdownCardState::generateDocument(QPointer<OrderPaymentBreakdownCardState> self,
    std::function<QCoro::Task<ApiResponse<Invoice>>(Api &)> request)
{
    try {
        Api api;
        auto generating = request(api);
        const ApiResponse<Invoice> answer = co_await std::move(generating);
        if (self)
            self->showMessage(answer.message, kindOf(answer.success));
    } catch (const std::exception &e) {
        if (self)
            self->showMessage(errorText(e), MessageKind::Error);
    }
}

QCoro::Task<> OrderPaymentBreakdownCardState::_generateReceipt()
{
    if (m_order.isEmpty())
        co_return;
    // The lambda captures the id by value and not the card, so it stays valid if the card goes or
    // its order changes.
    auto generating = generateDocument<ReceiptApi>(
        QPointer<OrderPaymentBreakdownCardState>(this), [orderId = m_order.id()](ReceiptApi &api) {
            return api.generateReceipt(orderId);
        });
    co_await std::move(generating);
}

QCoro::Task<> OrderPaymentBreakdownCardState::_generateInvoice()
{
    // Leaves before any request is made, as an empty record has no order to invoice.
    if (m_order.isEmpty())
        co_return;
    auto generating = generateDocument<InvoiceApi>(
        QPointer<OrderPaymentBreakdownCardState>(this), [orderId = m_order.id()](InvoiceApi &api) {
            return api.generateInvoice(orderId);
        });
    co_await std::move(generating);
}

QCoro::Task<> OrderPaymentBreakdownCardState::openSheet(QString sheet)
{
    if (m_order.isEmpty())
        co_return;
    // Taken before the wait, because `this` may no longer exist when the sheet closes.
    QPointer<OrderPaymentBreakdownCardState> self(this);
    auto opening = OrderSheets::open(view(), std::move(sheet), m_order);
    const std::optional<OrderRecord> updated = co_await std::move(opening);
    // No value means there is nothing to hand on. An empty record is still a value and is passed
    // along, which tells the page to load the order again.
    if (self && updated)
        self->handOrder(*updated);
}

void OrderPaymentBreakdownCardState::setProcessing(bool processing)
{
    // The signal goes out only on a real change.
    if (processing == m_processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

} // namespace halvo
