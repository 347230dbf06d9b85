pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// The head of the order page: "Order #" and the id, the stage and status in their colours, the
// service-level badge, the department and service-type chips, the reasons, the origin, the
// prescriber and the creation date.
OrderCardFrame {
    id: card

    property orderRecord order
    property bool isDesktop: false
    readonly property orderHeaderView view: OrderCards.header(card.order, Theme.dark)

    objectName: "OrderHeaderWidget"

    Column {
        width: parent.width
        spacing: 10

        RowLayout {
            width: parent.width
            spacing: 12

            Text {
                objectName: "orderTitle"
                Layout.fillWidth: true
                text: card.view.title
                color: Theme.colors.textPrimary
                font.pixelSize: card.isDesktop ? 22 : 18
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            SLABadge {
                visible: card.view.slaBreached
                breached: true
            }
        }
        Flow {
            width: parent.width
            spacing: 8

            OrderHeaderPill {
                objectName: "stagePill"
                text: card.view.stageLabel
                tint: card.view.stageColor
            }
            OrderHeaderPill {
                objectName: "statusPill"
                text: card.view.statusLabel
                tint: card.view.statusColor
            }
            Repeater {
                model: card.view.chips

                delegate: OrderHeaderPill {
                    required property orderTagChip modelData

                    text: modelData.label
                    tint: modelData.color
                    icon: modelData.icon
                }
            }
        }
        Repeater {
            model: [card.view.cancellationReason, card.view.rescheduleReason, card.view.origin, card.view.prescribedBy]

            delegate: Text {
                required property string modelData

                width: parent.width
                visible: modelData.length > 0
                text: modelData
                color: Theme.colors.textSecondary
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
        Text {
            width: parent.width
            text: card.view.created
            color: Theme.colors.textTertiary
            font.pixelSize: 12
        }
    }
}
