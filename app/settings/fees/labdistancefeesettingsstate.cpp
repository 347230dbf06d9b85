/*
 * Moves a lab's distance fee slabs between OrderApi and the panel's editor, with the base class
 * handling the answers.
 */
#include "settings/fees/labdistancefeesettingsstate.h"

#include "backend/api/orderapi.h"

namespace halvo {

LabDistanceFeeSettingsState::LabDistanceFeeSettingsState(QObject *parent)
    : SlabFeeSettingsState(parent)
{
}

void LabDistanceFeeSettingsState::fetch(quint64 request)
{
    fetchSlabs<OrderApi>(
        QPointer<LabDistanceFeeSettingsState>(this), request, [labId = labId()](OrderApi &api) {
            return api.getLabDistanceFees(labId);
        });
}

// The table goes as a LabDistanceFeeUpdateRequest.
void LabDistanceFeeSettingsState::send()
{
    const QList<LabDistanceSlab> slabs = m_editor.slabs();
    // The request takes a List, so the slabs are copied through a std::vector built from the
    // QList's range.
    const LabDistanceFeeUpdateRequest request(
        LabDistanceFeeUpdateRequestFields{List<LabDistanceSlab>(std::vector(slabs.cbegin(), slabs.cend()))});
    // The JSON is made before the request starts, so later edits do not reach it.
    saveSlabs<OrderApi>([body = request.toJson(), labId = labId()](OrderApi &api) {
        return api.updateLabDistanceFees(body, labId);
    });
}

} // namespace halvo
