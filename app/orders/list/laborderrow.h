#pragma once

// One row of a lab's order list as the list's model hands it to a card view.

#include "domain/orderlist.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct LabOrderRow {
    Q_GADGET
    QML_VALUE_TYPE(labOrderRow)
    Q_PROPERTY(QString id READ id CONSTANT FINAL)

public:
    std::optional<LabOrderListItem> item;

    QString id() const { return item ? (*item)->id : QString(); }
    bool operator==(const LabOrderRow &other) const { return item == other.item; }
};

} // namespace halvo
