import QtQuick
import Halvo

// The Distance Fees panel of the lab settings dialog: the lab's fee slabs by distance in km,
// loaded when the panel is shown.
Item {
    id: panel

    required property string labId

    objectName: "LabDistanceFeeSettings"

    LabDistanceFeeSettingsState {
        id: feeState

        view: panel
        labId: panel.labId
        Component.onCompleted: load()
    }

    SlabFeePanel {
        anchors.fill: parent
        fees: feeState
        emptyIcon: Icons.lucide("map-pin")
    }
}
