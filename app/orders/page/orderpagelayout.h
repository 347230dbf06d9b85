#pragma once

// The card grid of the order page by width class: rows of top-aligned columns, each column a
// list of card names with its share of the row's width.

#include "shell/common/widthclass.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct OrderGridColumn {
    Q_GADGET
    QML_VALUE_TYPE(orderGridColumn)
    Q_PROPERTY(QStringList cards MEMBER cards CONSTANT FINAL)
    Q_PROPERTY(int share MEMBER share CONSTANT FINAL)
public:
    QStringList cards;
    int share = 1;
    bool operator==(const OrderGridColumn &) const = default;
};

struct OrderGridRow {
    Q_GADGET
    QML_VALUE_TYPE(orderGridRow)
    // OrderGridColumn values.
    Q_PROPERTY(QVariantList columns READ columnList CONSTANT FINAL)
    Q_PROPERTY(int shares READ shares CONSTANT FINAL)
public:
    QList<OrderGridColumn> columns;
    QVariantList columnList() const;
    int shares() const;
    bool operator==(const OrderGridRow &) const = default;
};

namespace OrderPageLayout {

inline constexpr auto tests = "OrderTestsCard";
inline constexpr auto patient = "OrderPatientCard";
inline constexpr auto address = "OrderAddressCard";
inline constexpr auto appointment = "OrderAppointmentCard";
inline constexpr auto agent = "OrderAgentCard";
inline constexpr auto reports = "LabOrderReportsCard";
inline constexpr auto payment = "OrderPaymentBreakdownCard";

// Desktop: one row of three columns (3 : 3 : 2). Tablet: two rows of two equal columns (the
// address cell empty without an address), then the reports across. Phone: one column.
QList<OrderGridRow> rows(WidthClass widthClass, bool hasAddress);

} // namespace OrderPageLayout

} // namespace halvo
