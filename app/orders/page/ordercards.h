#pragma once

// What the order page's small cards show, decided from the order alone: the booked tests and
// the colour of an amount row. The views read them through the QML singleton OrderCards:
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
    Q_PROPERTY(QString name MEMBER name CONSTANT FINAL)
    Q_PROPERTY(QString price MEMBER price CONSTANT FINAL)
public:
    QString name;
    QString price;
    bool operator==(const OrderTestRow &) const = default;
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

    // An amount row's colour: the success colour for a deduction, else the row's colour.
    Q_INVOKABLE static QColor amountColor(double amount, const QColor &color, bool dark);
};

} // namespace halvo
