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
        textFormat: Text.PlainText
        text: group.label
        font.weight: Font.DemiBold
        color: Theme.colors.textPrimary
    }

    Label {
        visible: group.chips.length === 0
        text: qsTr("No options available")
        color: Theme.text.textSecondary
    }

    Flow {
        Layout.fillWidth: true
        visible: group.chips.length > 0
        spacing: 8

        Repeater {
            model: group.chips

            delegate: AbstractButton {
                id: chip

                required property filterChoice modelData

                objectName: "filterChip"
                text: modelData.label
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: 32
                leftPadding: 12
                rightPadding: 12
                onClicked: group.toggled(modelData.value, !modelData.selected)

                background: Rectangle {
                    radius: 16
                    color: chip.modelData.selected ? Qt.alpha(Theme.colors.primary, 0.15) : "transparent"
                    border.color: chip.modelData.selected ? Theme.colors.primary : Theme.colors.border
                }
                contentItem: Label {
                    textFormat: Text.PlainText
                    text: chip.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: chip.modelData.selected ? Theme.text.primary : Theme.colors.textPrimary
                    font.weight: chip.modelData.selected ? Font.DemiBold : Font.Normal
                }
            }
        }
    }
}
