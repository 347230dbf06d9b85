pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// A section's choices as chips in a flow; the chosen chip is bold in its colour with a 2-pixel
// border and a light tint, and shows its icon when `checkMark` is set. A chip is named
// "<name>:<value>", and is read as a check box with its label, checked when chosen.
Flow {
    id: flow

    required property FilterPanelState filter
    required property string section
    property string name: section
    property bool checkMark: false

    Layout.fillWidth: true
    spacing: 8

    Repeater {
        model: flow.filter.choices[flow.section]

        delegate: ChoiceButton {
            id: chip

            required property filterChoice modelData
            readonly property filterChoice choice: modelData

            objectName: flow.name + ":" + modelData.value
            text: modelData.label
            chosen: modelData.selected
            hoverEnabled: true
            leftPadding: 14
            rightPadding: 14
            topPadding: 8
            bottomPadding: 8
            onClicked: flow.filter.choose(flow.section, modelData.value)

            background: Rectangle {
                radius: height / 2
                color: chip.choice.selected ? Qt.alpha(chip.choice.color, 0.12) : chip.hovered ? Theme.colors.hover : "transparent"
                border.width: chip.choice.selected ? 2 : 1
                border.color: chip.choice.selected ? chip.choice.color : Theme.colors.border
            }
            contentItem: RowLayout {
                spacing: 6

                AppIcon {
                    visible: flow.checkMark && chip.choice.selected
                    iconData: chip.choice.icon
                    color: chip.choice.color
                    size: 14
                }
                Text {
                    textFormat: Text.PlainText
                    text: chip.text
                    color: chip.choice.selected ? Theme.current.textShade(chip.choice.color) : Theme.colors.textPrimary
                    font.pixelSize: 13
                    font.weight: chip.choice.selected ? Font.Bold : Font.Normal
                }
            }
        }
    }
}
