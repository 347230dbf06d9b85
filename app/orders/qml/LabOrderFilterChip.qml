import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A chip of one choice in the order filter panel; the chosen chip is bold in its colour with a
// 2-pixel border and a light tint, and shows a check mark when `checkMark` is set.
AbstractButton {
    id: chip

    required property labOrderFilterChoice choice
    property bool checkMark: false
    // The section's name, which names the chip with its value ("archiveChips:true").
    property string section

    objectName: section + ":" + choice.value
    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8

    background: Rectangle {
        radius: height / 2
        color: chip.choice.chosen ? Qt.alpha(chip.choice.color, 0.12) : chip.hovered ? Theme.colors.hover : "transparent"
        border.width: chip.choice.chosen ? 2 : 1
        border.color: chip.choice.chosen ? chip.choice.color : Theme.colors.border
    }
    contentItem: RowLayout {
        spacing: 6

        AppIcon {
            visible: chip.checkMark && chip.choice.chosen
            iconData: chip.choice.icon
            color: chip.choice.color
            size: 14
        }
        Text {
            textFormat: Text.PlainText
            text: chip.choice.label
            color: chip.choice.chosen ? Theme.current.textShade(chip.choice.color) : Theme.colors.textPrimary
            font.pixelSize: 13
            font.weight: chip.choice.chosen ? Font.Bold : Font.Normal
        }
    }
}
