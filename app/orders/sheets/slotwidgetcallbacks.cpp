/*
 * Packs the order, the initial date and slot id, and the callbacks into a named map for the slot
 * picker's view; the callbacks travel as a plain pointer, so their ownership doesn't move.
 */
#include "orders/sheets/slotwidgetcallbacks.h"

namespace halvo {

namespace {

const QString kSlotWidget = QStringLiteral("SlotWidget");

} // namespace

PresentedContent SlotWidgetCallbacks::content(SlotWidgetCallbacks *callbacks, const OrderRecord &order,
    const QString &initialDate, const QString &initialSlotId)
{
    return PresentedContent::ofView(kSlotWidget,
        {{QStringLiteral("order"), QVariant::fromValue(order)}, {QStringLiteral("initialDate"), initialDate},
            {QStringLiteral("initialSlotId"), initialSlotId},
            {QStringLiteral("callbacks"), QVariant::fromValue(callbacks)}});
}

} // namespace halvo
