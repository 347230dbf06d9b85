pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// A section's choices as rows, tinted in the choice's colour when chosen: a radio mark and the
// label (`radio`, as sort fields are), or the option's icon in a tinted box, the label and a
// check mark. A row is named "<name>:<value>", and is read as a check box with its label,
// checked when chosen.
Column {
    id: list

    required property FilterPanelState filter
    required property string section
    property string name: section
    property bool radio: true

    Layout.fillWidth: true
    spacing: 6

    Repeater {
        model: list.filter.choices[list.section]

        delegate: ChoiceButton {
            id: row

            required property filterChoice modelData
            readonly property filterChoice choice: modelData

            objectName: list.name + ":" + modelData.value
            text: modelData.label
            chosen: modelData.selected
            width: list.width
            implicitHeight: 48
            hoverEnabled: true
            leftPadding: 12
            rightPadding: 12
            onClicked: list.filter.choose(list.section, modelData.value)

            background: Rectangle {
                radius: 10
                color: row.choice.selected ? Qt.alpha(row.choice.color, 0.1) : row.hovered ? Theme.colors.hover : "transparent"
                border.width: 1
                border.color: row.choice.selected ? Qt.alpha(row.choice.color, 0.5) : Theme.colors.border
            }
            contentItem: RowLayout {
                spacing: 12

                Rectangle {
                    visible: !list.radio
                    implicitWidth: 30
                    implicitHeight: 30
                    radius: 8
                    color: Qt.alpha(row.choice.color, 0.12)

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: row.choice.icon
                        color: row.choice.color
                        size: 16
                    }
                }
                Rectangle {
                    visible: list.radio
                    implicitWidth: 18
                    implicitHeight: 18
                    radius: 9
                    color: "transparent"
                    border.width: 2
                    border.color: row.choice.selected ? row.choice.color : Theme.colors.textSecondary

                    Rectangle {
                        anchors.centerIn: parent
                        width: 8
                        height: 8
                        radius: 4
                        visible: row.choice.selected
                        color: row.choice.color
                    }
                }
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: row.text
                    color: row.choice.selected ? Theme.current.textShade(row.choice.color) : Theme.colors.textPrimary
                    font.pixelSize: 14
                    font.weight: row.choice.selected ? Font.DemiBold : Font.Normal
                }
                Rectangle {
                    visible: row.choice.selected && !list.radio
                    implicitWidth: 22
                    implicitHeight: 22
                    radius: 11
                    color: row.choice.color

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: Icons.lucide("check")
                        color: "white"
                        size: 13
                    }
                }
            }
        }
    }
}
