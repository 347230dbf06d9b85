import QtQuick
import Halvo

// The Cart Value Fees panel of the lab settings dialog: the lab's home-collection fee slabs by
// cart value, loaded when the panel is shown.
Item {
    id: panel

    required property string labId

    objectName: "LabCartValueFeeSettings"

    LabCartValueFeeSettingsState {
        id: feeState

        view: panel
        labId: panel.labId
        Component.onCompleted: load()
    }

    SlabFeePanel {
        anchors.fill: parent
        fees: feeState
        emptyIcon: Icons.lucide("shopping-cart")
    }
}
