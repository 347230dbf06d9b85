pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A titled group of selectable chips, or "No options available".
ColumnLayout {
    id: group

    property string label
    property var chips: []

    signal toggled(string value, bool selected)

    spacing: 8

    Label {
        text: group.label
        font.weight: Font.DemiBold
        color: Theme.colors.textPrimary
    }

    Label {
        visible: group.chips.length === 0
        text: qsTr("No options available")
        color: Theme.colors.textSecondary
    }

    Flow {
        Layout.fillWidth: true
        visible: group.chips.length > 0
        spacing: 8

        Repeater {
            model: group.chips

            delegate: Button {
                id: chip

                required property discountFilterChip modelData

                objectName: "filterChip"
                checkable: true
                checked: modelData.selected
                flat: !modelData.selected
                highlighted: modelData.selected
                text: modelData.label
                onClicked: group.toggled(modelData.value, checked)
            }
        }
    }
}
