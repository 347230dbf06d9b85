#pragma once

// What the order's read-only sheets show, from their inputs alone: the financial summary's
// groups, the commission rows and the special instructions. The views read them through the QML
// singleton OrderInfoSheets:
//
//   model: OrderInfoSheets.financialGroups(sheet.order)
//   text: OrderInfoSheets.instructionsText(sheet.instructions)

#include "orders/orderrecord.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// A label with its value at the end; `tone` "accent" or "error" colours and bolds the value.
struct OrderInfoSheetRow {
    Q_GADGET
    QML_VALUE_TYPE(orderInfoSheetRow)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(QString value MEMBER value CONSTANT FINAL)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT FINAL)
public:
    QString label;
    QString value;
    QString tone;
    bool operator==(const OrderInfoSheetRow &) const = default;
};

// A titled group of rows.
struct OrderInfoSheetGroup {
    Q_GADGET
    QML_VALUE_TYPE(orderInfoSheetGroup)
    Q_PROPERTY(QString title MEMBER title CONSTANT FINAL)
    Q_PROPERTY(QVariantList rows READ rowList CONSTANT FINAL)
public:
    QString title;
    QList<OrderInfoSheetRow> rows;
    QVariantList rowList() const;
};

class OrderInfoSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "-" when absent, else "₹" and two decimals.
    static QString formatCurrency(const std::optional<double> &amount);
    // "-" when absent, else two decimals and "%".
    static QString formatPercent(const std::optional<double> &value);

    // The order's total in money form.
    Q_INVOKABLE static QString grandTotal(const halvo::OrderRecord &order);
    static QList<OrderInfoSheetGroup> financialSummary(const OrderRecord &order);
    // OrderInfoSheetGroup values: "Charges", "Discounts", "Payment".
    Q_INVOKABLE static QVariantList financialGroups(const halvo::OrderRecord &order);

    Q_INVOKABLE static QString commission(const halvo::OrderRecord &order);
    static QList<OrderInfoSheetRow> commissionDetails(const OrderRecord &order);
    // OrderInfoSheetRow values.
    Q_INVOKABLE static QVariantList commissionRows(const halvo::OrderRecord &order);

    // The order's special instructions, none when it has none.
    Q_INVOKABLE static QVariant instructionsOf(const halvo::OrderRecord &order);
    // The instructions trimmed; empty when absent (null or undefined) or blank.
    Q_INVOKABLE static QString instructionsText(const QVariant &instructions);

private:
    static QString _formatCurrency(const std::optional<double> &amount);
    static QString _formatPercent(const std::optional<double> &value);
};

} // namespace halvo
