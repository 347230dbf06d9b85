import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A choice row of the test filter panel: its icon on a tint of its colour and its label; the
// chosen row is tinted in `chosenColor` with a check mark in a circle (or, as a radio row, a
// filled mark).
AbstractButton {
    id: row

    required property labTestChoice choice
    property color chosenColor: choice.color
    property bool radio: false

    objectName: "filterRow:" + choice.value
    Layout.fillWidth: true
    implicitHeight: 48
    hoverEnabled: true
    leftPadding: 12
    rightPadding: 12

    background: Rectangle {
        radius: 10
        color: row.choice.selected ? Qt.alpha(row.chosenColor, 0.1) : row.hovered ? Theme.colors.hover : "transparent"
        border.width: 1
        border.color: row.choice.selected ? Qt.alpha(row.chosenColor, 0.5) : Theme.colors.border
    }
    contentItem: RowLayout {
        spacing: 12

        Rectangle {
            visible: !row.radio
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
            visible: row.radio
            implicitWidth: 18
            implicitHeight: 18
            radius: 9
            color: "transparent"
            border.width: 2
            border.color: row.choice.selected ? row.chosenColor : Theme.colors.textSecondary

            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                visible: row.choice.selected
                color: row.chosenColor
            }
        }
        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: row.choice.label
            color: row.choice.selected ? Theme.current.textShade(row.chosenColor) : Theme.colors.textPrimary
            font.pixelSize: 14
            font.weight: row.choice.selected ? Font.DemiBold : Font.Normal
        }
        Rectangle {
            visible: row.choice.selected && !row.radio
            implicitWidth: 22
            implicitHeight: 22
            radius: 11
            color: row.chosenColor

            AppIcon {
                anchors.centerIn: parent
                iconData: Icons.lucide("check")
                color: "white"
                size: 13
            }
        }
    }
}
