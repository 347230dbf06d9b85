pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The status chips of the settlement list in one row that scrolls sideways when it does not fit:
// the chosen one in the primary-to-accent gradient with a white bold label, the others faint.
// Emits `chosen` with the chip's index.
ChipRow {
    id: strip

    property reportTokens tokens
    property color accent
    property var chips: []

    signal chosen(int index)

    objectName: "statusChips"
    contentWidth: chipRow.width
    ground: strip.tokens.colors.background

    Row {
        id: chipRow

        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Repeater {
            model: strip.chips

            Item {
                id: chip

                required property settlementStatusChip modelData
                required property int index

                objectName: "statusChip:" + modelData.label
                width: label.implicitWidth + 32
                height: 36

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.alpha(strip.tokens.cardBorder, 0.25)
                    border.width: 1
                    border.color: strip.tokens.cardBorder
                }
                DiagonalGradient {
                    anchors.fill: parent
                    radius: height / 2
                    begin: strip.tokens.colors.primary
                    end: strip.accent
                    opacity: chip.modelData.selected ? 1 : 0

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 180
                        }
                    }
                }
                Label {
                    id: label

                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: chip.modelData.label
                    color: chip.modelData.selected ? "white" : Theme.text.textSecondary
                    font.pixelSize: 13
                    font.bold: chip.modelData.selected

                    Behavior on color {
                        ColorAnimation {
                            duration: 180
                        }
                    }
                }
                ChoiceTapArea {
                    anchors.fill: parent
                    radius: height / 2
                    name: chip.modelData.label
                    checked: chip.modelData.selected
                    onActivated: strip.chosen(chip.index)
                }
            }
        }
    }
}
