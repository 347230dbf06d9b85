pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One pending investigation or report: a card with a stripe of its colour down the left edge,
// the order and its badge, the patient, the tests as chips (reports) and the detail rows. A tap
// (or Enter) opens the order.
AbstractButton {
    id: card

    property clinicalItemData item

    signal navigate(string route)

    readonly property int gap: item.compact ? 8 : 10

    objectName: "clinicalItem:" + item.orderId
    text: card.item.orderId
    Accessible.description: card.item.patientName
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 15
    rightPadding: 12
    topPadding: card.gap
    bottomPadding: card.gap
    onClicked: card.navigate(card.item.route)
    Keys.onReturnPressed: card.navigate(card.item.route)
    Keys.onEnterPressed: card.navigate(card.item.route)

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 10
        color: card.item.cardFill
        border.width: 1
        border.color: card.item.border
        clip: true

        Rectangle {
            width: 3
            height: parent.height
            color: card.item.color
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: card.hovered || card.down ? Qt.alpha(card.item.color, 0.05) : "transparent"
        }
    }

    contentItem: ColumnLayout {
        spacing: card.gap / 2

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.item.orderId
                color: Theme.colors.textPrimary
                font.pixelSize: card.item.compact ? 11 : 12
                font.bold: true
                elide: Text.ElideRight
            }
            DashboardBadge {
                objectName: "clinicalBadge"
                visible: card.item.showsBadge
                icon: card.item.badgeIcon
                text: card.item.badgeText
                tint: card.item.color
                fill: card.item.badgeFill
                edge: card.item.badgeBorder
            }
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: card.item.patientName
            color: Theme.colors.textPrimary
            font.pixelSize: card.item.compact ? 12 : 13
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Flow {
            Layout.fillWidth: true
            visible: card.item.chips.length > 0
            spacing: 4

            Repeater {
                model: card.item.chips

                Label {
                    required property string modelData

                    textFormat: Text.PlainText
                    text: modelData
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 2
                    bottomPadding: 2
                    color: Theme.current.textShade(card.item.color)
                    font.pixelSize: card.item.compact ? 9 : 10
                    font.weight: Font.Medium
                    background: Rectangle {
                        radius: 6
                        color: card.item.chipFill
                    }
                }
            }
        }
        Repeater {
            model: card.item.metaRows

            DashboardMetaRow {
                required property clinicalMetaRow modelData

                Layout.fillWidth: true
                icon: modelData.icon
                text: modelData.text
                textColor: modelData.textColor
                iconColor: modelData.iconColor
                size: card.item.compact ? 10 : 11
                weight: modelData.strong ? Font.DemiBold : Font.Normal
            }
        }
    }
}
