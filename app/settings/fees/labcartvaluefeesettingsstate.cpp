/*
 * Fetches a lab's cart-value fee slabs from OrderApi and sends the edited table back, leaving the
 * answers to the base's fetchSlabs and saveSlabs.
 */
#include "settings/fees/labcartvaluefeesettingsstate.h"

#include "backend/api/orderapi.h"

namespace halvo {

LabCartValueFeeSettingsState::LabCartValueFeeSettingsState(QObject *parent)
    : SlabFeeSettingsState(parent)
{
}

void LabCartValueFeeSettingsState::fetch(quint64 request)
{
    fetchSlabs<OrderApi>(
        QPointer<LabCartValueFeeSettingsState>(this), request, [labId = labId()](OrderApi &api) {
            return api.getLabCartValueFees(labId);
        });
}

void LabCartValueFeeSettingsState::send()
{
    // The table is copied into the call here, so later edits do not reach this save.
    saveSlabs<OrderApi>([labId = labId(), slabs = m_editor.slabs()](OrderApi &api) {
        return api.updateLabCartValueFees(labId, slabs);
    });
}

} // namespace halvo
