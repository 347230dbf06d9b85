#pragma once

// Money texts of the order views: the rupee sign before the amount with two decimals and no
// grouping of thousands.
//
//   OrderMoney::amount(1234.5)          // "₹1234.50"
//   OrderMoney::signedAmount(-150)      // "-₹150.00"
//   OrderMoney.signedAmount(row.amount) // QML

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class OrderMoney : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "₹" and the amount with two decimals; the sign, if any, after the rupee sign.
    Q_INVOKABLE static QString amount(double value);
    // "-" when there is no amount.
    static QString amountOrDash(const std::optional<double> &value);
    // A negative amount reads "-₹" and its magnitude; any other as amount().
    Q_INVOKABLE static QString signedAmount(double value);
    // "₹" and the amount rounded to whole rupees.
    Q_INVOKABLE static QString wholeAmount(double value);
    // Two decimals and "%".
    Q_INVOKABLE static QString percent(double value);
};

} // namespace halvo
