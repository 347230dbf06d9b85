import QtQuick
import QtQuick.Controls
import Halvo

// One shortcut: a pill in the action's colour with its icon and label; smaller on mobile.
AbstractButton {
    id: chip

    property quickActionChipData chipData
    property quickActionsBarData bar

    objectName: "quickActionChip:" + chipData.id
    text: chip.chipData.label
    leftPadding: bar.chipHorizontalPadding
    rightPadding: bar.chipHorizontalPadding
    topPadding: bar.chipVerticalPadding
    bottomPadding: bar.chipVerticalPadding

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Row {
        spacing: 5

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: chip.chipData.icon
            color: chip.chipData.color
            size: chip.bar.chipIconSize
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: chip.chipData.label
            color: Theme.current.textShade(chip.chipData.color)
            font.pixelSize: chip.bar.chipTextSize
            font.weight: Font.DemiBold
            font.letterSpacing: 0.3
        }
    }

    background: Rectangle {
        radius: height / 2
        color: chip.down || chip.hovered ? Qt.alpha(chip.chipData.color, chip.chipData.fill.a + 0.08) : chip.chipData.fill
        border.width: 1
        border.color: chip.chipData.border
    }
}
