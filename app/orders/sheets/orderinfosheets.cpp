/*
 * Turns an order's amounts, percentages and instructions into display text and labelled rows.
 * Values become strings here, with "-" for an absent amount or percentage, so the views need no
 * formatting of their own. The functions that return a QVariantList wrap the same typed rows for
 * QML. An empty order is answered before its item is read.
 */
#include "orders/sheets/orderinfosheets.h"

#include "orders/ordermoney.h"
#include "shell/common/variantlist.h"

namespace halvo {

namespace {

// Formats the amount at once, so an absent one still yields a row, with "-" as its value. The tone
// defaults to empty, which leaves the row plain.
OrderInfoSheetRow money(const char *label, const std::optional<double> &amount, const char *tone = "")
{
    return {QString::fromUtf8(label), OrderInfoSheets::formatCurrency(amount), QString::fromLatin1(tone)};
}

} // namespace

QVariantList OrderInfoSheetGroup::rowList() const
{
    return variantList(rows);
}

QString OrderInfoSheets::_formatCurrency(const std::optional<double> &amount)
{
    return OrderMoney::amountOrDash(amount);
}

QString OrderInfoSheets::formatCurrency(const std::optional<double> &amount)
{
    return _formatCurrency(amount);
}

QString OrderInfoSheets::_formatPercent(const std::optional<double> &value)
{
    // The test is on the optional, not on the number: 0 is a value and is formatted, and only an
    // absent percentage gives "-".
    return value ? OrderMoney::percent(*value) : QStringLiteral("-");
}

QString OrderInfoSheets::formatPercent(const std::optional<double> &value)
{
    return _formatPercent(value);
}

QString OrderInfoSheets::grandTotal(const OrderRecord &order)
{
    return order.isEmpty() ? QStringLiteral("-") : _formatCurrency((*order.item())->total);
}

QList<OrderInfoSheetGroup> OrderInfoSheets::financialSummary(const OrderRecord &order)
{
    if (order.isEmpty())
        return {};
    const LabOrderItem &o = *order.item();
    // The groups and their rows are fixed at four, three and two, in this order, whichever amounts
    // the order has.
    return {
        {QStringLiteral("Charges"),
            {money("Sub Total", o->subTotal), money("Slot Fee", o->slotFee),
                money("Distance Fee", o->distanceFee), money("Collection Fees", o->collectionFees)}},
        {QStringLiteral("Discounts"),
            {money("Item Discount", o->itemDiscount), money("Promo Discount", o->promoDiscount),
                money("Referral Discount", o->referralDiscount)}},
        {QStringLiteral("Payment"),
            {money("Paid", o->paid, "accent"), money("Balance", o->balance, "error")}},
    };
}

QVariantList OrderInfoSheets::financialGroups(const OrderRecord &order)
{
    return variantList(financialSummary(order));
}

QString OrderInfoSheets::commission(const OrderRecord &order)
{
    return order.isEmpty() ? QStringLiteral("-") : _formatCurrency((*order.item())->halvoCommission);
}

QList<OrderInfoSheetRow> OrderInfoSheets::commissionDetails(const OrderRecord &order)
{
    if (order.isEmpty())
        return {};
    const LabOrderItem &o = *order.item();
    // An unset referrer flag reads "No", the same as false, whereas an unset percentage or amount
    // shows as "-".
    return {
        {QStringLiteral("Referrer Commission Applicable"),
            o->referralCommissionApplicable.value_or(false) ? QStringLiteral("Yes") : QStringLiteral("No"),
            {}},
        {QStringLiteral("Commission %"), _formatPercent(o->commissionPercentage), {}},
        money("Platform Discount", o->platformDiscount),
        money("Provider Amount", o->providerOrderAmount),
    };
}

QVariantList OrderInfoSheets::commissionRows(const OrderRecord &order)
{
    return variantList(commissionDetails(order));
}

QVariant OrderInfoSheets::instructionsOf(const OrderRecord &order)
{
    // An invalid QVariant stands for no instructions, and instructionsText turns it into empty
    // text.
    if (order.isEmpty() || !(*order.item())->specialInstructions)
        return {};
    return *(*order.item())->specialInstructions;
}

QString OrderInfoSheets::instructionsText(const QVariant &instructions)
{
    // The type must be exactly QString: a number such as 5 gives empty text, although QVariant
    // could convert it to "5".
    if (!instructions.isValid() || instructions.isNull()
        || instructions.metaType() != QMetaType::fromType<QString>())
        return {};
    return instructions.toString().trimmed();
}

} // namespace halvo
