#pragma once

// What the order page's small cards show, decided from the order alone: the booked tests, the
// header's texts and colours, and the money rows with the paid and balance chips. The views read
// them through the QML singleton OrderCards:
//
//   title: OrderCards.testsTitle(card.order)
//   model: OrderCards.testRows(card.order)

#include "orders/orderrecord.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct ThemeData;

// One booked test: its name and its effective price in whole rupees.
struct OrderTestRow {
    Q_GADGET
    QML_VALUE_TYPE(orderTestRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString price MEMBER price CONSTANT)
public:
    QString name;
    QString price;
    bool operator==(const OrderTestRow &) const = default;
};

// An amount row of the money card.
struct OrderMoneyRow {
    Q_GADGET
    QML_VALUE_TYPE(orderMoneyRow)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(double amount MEMBER amount CONSTANT)
    Q_PROPERTY(bool bold MEMBER bold CONSTANT)
public:
    QString label;
    double amount = 0;
    bool bold = false;
    bool operator==(const OrderMoneyRow &) const = default;
};

// A chip of the money card (paid, balance) with its colour.
struct OrderMoneyChip {
    Q_GADGET
    QML_VALUE_TYPE(orderMoneyChip)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(double amount MEMBER amount CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
public:
    QString label;
    double amount = 0;
    QColor color;
};

// A chip of the header: a department or a service type with its configured colour and icon.
struct OrderTagChip {
    Q_GADGET
    QML_VALUE_TYPE(orderTagChip)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon CONSTANT)
public:
    QString label;
    QColor color;
    AppIconData icon;
};

// The header's texts and colours.
struct OrderHeaderView {
    Q_GADGET
    QML_VALUE_TYPE(orderHeaderView)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString stageLabel MEMBER stageLabel CONSTANT)
    Q_PROPERTY(QColor stageColor MEMBER stageColor CONSTANT)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
    Q_PROPERTY(QColor statusColor MEMBER statusColor CONSTANT)
    Q_PROPERTY(bool slaBreached MEMBER slaBreached CONSTANT)
    Q_PROPERTY(QVariantList chips MEMBER chips CONSTANT)
    Q_PROPERTY(QString cancellationReason MEMBER cancellationReason CONSTANT)
    Q_PROPERTY(QString rescheduleReason MEMBER rescheduleReason CONSTANT)
    Q_PROPERTY(QString prescribedBy MEMBER prescribedBy CONSTANT)
    Q_PROPERTY(QString origin MEMBER origin CONSTANT)
    Q_PROPERTY(QString created MEMBER created CONSTANT)
public:
    QString title;
    QString stageLabel;
    QColor stageColor;
    QString statusLabel;
    QColor statusColor;
    bool slaBreached = false;
    QVariantList chips; // OrderTagChip
    QString cancellationReason; // "Cancelled: ..." or empty
    QString rescheduleReason; // "Rescheduled: ..." or empty
    QString prescribedBy; // "Prescribed by: ..." or empty
    QString origin; // "Origin: " and the channel, checkout source and partner type, or empty
    QString created;
};

class OrderCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "Tests Booked (N)".
    Q_INVOKABLE static QString testsTitle(const halvo::OrderRecord &order);
    // OrderTestRow values in the order's order.
    Q_INVOKABLE static QVariantList testRows(const halvo::OrderRecord &order);
    static QList<OrderTestRow> tests(const OrderRecord &order);

    // The amount rows: the parts of the bill that the order carries, deductions negative, then
    // the total in bold.
    static QList<OrderMoneyRow> moneyRows(const OrderRecord &order);
    Q_INVOKABLE static QVariantList moneyRowList(const halvo::OrderRecord &order);
    // "Paid" in the success colour; "Balance" in the warning colour while anything is due.
    Q_INVOKABLE static QVariantList moneyChips(const halvo::OrderRecord &order, bool dark);
    // An amount row's colour: the success colour for a deduction, else the row's colour.
    Q_INVOKABLE static QColor amountColor(double amount, const QColor &color, bool dark);

    // The header of the theme in force (dark or light) and the display configuration held now.
    Q_INVOKABLE static halvo::OrderHeaderView header(const halvo::OrderRecord &order, bool dark);
    static OrderHeaderView header(const OrderRecord &order, const ThemeData &theme);
};

} // namespace halvo
