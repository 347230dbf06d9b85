#pragma once

#include "domain/laborder.h"
#include "domain/shifts.h"
#include "orders/orderrecord.h"
#include "shell/feedback/presentationrequest.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halvo {

// What the opener of a picker does with it: a tapped slot (with the selected date, the order and
// the picker's view, to close it from) and the close button.
class SlotWidgetCallbacks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view that opens the slot picker")

public:
    using QObject::QObject;

    std::function<void(QString date, AppointmentSlot slot, LabOrderItem order, QObject *picker)>
        onSlotSelected;
    std::function<void(QObject *picker)> onClose;

    // The picker as popup content with its inputs; an empty date or slot id is none.
    static PresentedContent content(SlotWidgetCallbacks *callbacks, const OrderRecord &order,
        const QString &initialDate, const QString &initialSlotId);
};

} // namespace halvo
