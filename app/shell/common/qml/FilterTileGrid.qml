pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// A section's choices as tiles in two columns: the option's icon in a tinted box, its label on up
// to two lines and, when chosen, a check mark, a 2-pixel border and a tint in its colour. A tile
// is 2.5 times as wide as high unless its label needs more, and is named "<name>:<value>"; it is
// read as a check box with its label, checked when chosen.
GridLayout {
    id: grid

    required property FilterPanelState filter
    required property string section
    property string name: section

    Layout.fillWidth: true
    columns: 2
    columnSpacing: 8
    rowSpacing: 8

    Repeater {
        model: grid.filter.choices[grid.section]

        delegate: ChoiceButton {
            id: tile

            required property filterChoice modelData
            readonly property filterChoice choice: modelData

            objectName: grid.name + ":" + modelData.value
            text: modelData.label
            chosen: modelData.selected
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            Layout.preferredHeight: Math.max(width / 2.5, implicitContentHeight + topPadding + bottomPadding)
            hoverEnabled: true
            padding: 8
            onClicked: grid.filter.choose(grid.section, modelData.value)

            background: Rectangle {
                radius: 10
                color: tile.choice.selected ? Qt.alpha(tile.choice.color, 0.12) : tile.hovered ? Theme.colors.hover : Theme.colors.card
                border.width: tile.choice.selected ? 2 : 1
                border.color: tile.choice.selected ? tile.choice.color : Theme.colors.border
            }
            contentItem: RowLayout {
                spacing: 8

                Rectangle {
                    implicitWidth: 28
                    implicitHeight: 28
                    radius: 7
                    color: Qt.alpha(tile.choice.color, 0.15)

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: tile.choice.icon
                        color: tile.choice.color
                        size: 15
                    }
                }
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: tile.text
                    color: tile.choice.selected ? Theme.current.textShade(tile.choice.color) : Theme.colors.textPrimary
                    font.pixelSize: 12
                    font.weight: tile.choice.selected ? Font.DemiBold : Font.Normal
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                AppIcon {
                    visible: tile.choice.selected
                    iconData: Icons.lucide("check-circle")
                    color: tile.choice.color
                    size: 16
                }
            }
        }
    }
}
