pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The bar of shortcuts in its frame: the "Quick Actions" label (not on mobile), then the chips in
// a row that scrolls sideways while the label stays in place.
Item {
    id: root

    property quickActionsBarData bar

    signal go(string route)

    objectName: "quickActionsBar"
    implicitHeight: chips.height + 2 * root.bar.verticalPadding

    // The shadow, faded out over the blur's reach.
    Repeater {
        model: 3

        Rectangle {
            required property int index

            readonly property real spread: (index + 1) * root.bar.decoration.shadowBlur / 6

            x: -spread
            y: root.bar.decoration.shadowOffset - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.bar.decoration.radius + spread
            color: Qt.rgba(root.bar.decoration.shadow.r, root.bar.decoration.shadow.g, root.bar.decoration.shadow.b,
                root.bar.decoration.shadow.a / 2)
            opacity: 1 - index * 0.3
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.bar.decoration.radius
        color: root.bar.decoration.fill
        border.width: 1
        border.color: root.bar.decoration.border
    }

    Row {
        id: label

        objectName: "quickActionsLabel"
        x: root.bar.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: root.bar.showsLabel
        width: visible ? implicitWidth : 0
        spacing: 8

        MiniIconBox {
            anchors.verticalCenter: parent.verticalCenter
            look: root.bar.labelIcon
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.bar.label
            color: Theme.colors.textPrimary
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }

    ChipRow {
        id: chips

        objectName: "quickActionsChips"
        anchors.left: label.visible ? label.right : parent.left
        anchors.leftMargin: label.visible ? 14 : root.bar.horizontalPadding
        anchors.right: parent.right
        anchors.rightMargin: root.bar.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        height: chipRow.implicitHeight
        contentWidth: chipRow.implicitWidth
        ground: root.bar.decoration.fill

        ScrollBar.horizontal: ScrollBar {
            policy: chips.contentWidth > chips.width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            height: 4
        }

        Row {
            id: chipRow

            spacing: 6

            Repeater {
                model: root.bar.chips

                QuickActionChip {
                    required property quickActionChipData modelData

                    chipData: modelData
                    bar: root.bar
                    onClicked: root.go(modelData.route)
                }
            }
        }
    }
}
