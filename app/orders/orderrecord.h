#pragma once

// An order as the order views hand it to each other: the full record, or none (an update without
// an order, which makes the page load it again).
//
//   OrderActionsCard { order: screenState.order }          // QML: property orderRecord order
//   const LabOrderItem &order = *record.item();            // C++, when !record.isEmpty()

#include "domain/laborder.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class OrderRecord {
    Q_GADGET
    QML_VALUE_TYPE(orderRecord)
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT FINAL)
    Q_PROPERTY(QString id READ id CONSTANT FINAL)
    Q_PROPERTY(bool hasAddress READ hasAddress CONSTANT FINAL)
    // The timeline is there and holds at least one step.
    Q_PROPERTY(bool hasTimeline READ hasTimeline CONSTANT FINAL)

public:
    OrderRecord() = default;
    explicit OrderRecord(LabOrderItem order)
        : m_order(std::move(order))
    {
    }
    explicit OrderRecord(std::optional<LabOrderItem> order)
        : m_order(std::move(order))
    {
    }

    bool isEmpty() const { return !m_order.has_value(); }
    const std::optional<LabOrderItem> &item() const { return m_order; }
    QString id() const { return m_order ? (*m_order)->id : QString(); }
    bool hasAddress() const { return m_order && (*m_order)->address.has_value(); }
    bool hasTimeline() const { return m_order && (*m_order)->timeline && !(*m_order)->timeline->empty(); }

    bool operator==(const OrderRecord &other) const { return m_order == other.m_order; }

private:
    std::optional<LabOrderItem> m_order;
};

} // namespace halvo

Q_DECLARE_METATYPE(halvo::OrderRecord)
