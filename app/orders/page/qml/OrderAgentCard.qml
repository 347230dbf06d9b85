pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The order's field agent: the agent's icon (a dot while live) and kind, the chips the server
// allows ("Call", "Reassign", "Profile"; "Track" or "Live" for the signed-in agent), the name and
// phone rows and, for a technician, the equipment to bring. No room without an agent.
OrderCardFrame {
    id: card

    property orderRecord order
    property bool isMobile: false
    property bool isTrackerRunning: false
    property string currentUserId
    readonly property alias cardState: agent

    // The page's state, which takes the order the card changed.
    property SingleOrderScreenState page

    objectName: "OrderAgentCard"
    visible: agent.shown
    implicitHeight: agent.shown ? column.height + 32 : 0
    borderColor: agent.isLive ? Theme.colors.success : Qt.alpha(Theme.colors.border, card.isLight ? 0.6 : 0.9)

    OrderAgentCardState {
        id: agent

        order: card.order
        view: card
        isTrackerRunning: card.isTrackerRunning
        currentUserId: card.currentUserId
        page: card.page
    }

    Column {
        id: column

        width: parent.width
        spacing: 10

        Item {
            width: parent.width
            height: header.implicitHeight

            OrderSectionHeader {
                id: header

                width: parent.width
                icon: agent.icon
                title: agent.title
                color: agent.accent
                isLight: card.isLight
            }
            Rectangle {
                objectName: "liveDot"
                x: 23
                y: header.height / 2 + 7
                width: 10
                height: 10
                radius: 5
                visible: agent.isLive
                color: Theme.colors.success
                border.width: 2
                border.color: Theme.colors.card
            }
        }
        Flow {
            width: parent.width
            spacing: 6
            visible: agent.chips.length > 0

            Repeater {
                model: agent.chips

                delegate: OrderActionChip {
                    required property orderActionChipRow modelData

                    objectName: "agentChip:" + modelData.code
                    icon: modelData.icon
                    label: modelData.label
                    tint: modelData.color
                    loading: modelData.running
                    isLight: card.isLight
                    onTapped: agent.tap(modelData.code)
                }
            }
        }
        Column {
            width: parent.width

            Repeater {
                model: agent.rows

                delegate: OrderInfoRow {
                    required property orderCardRow modelData

                    objectName: "agentRow:" + modelData.key
                    width: parent.width
                    icon: modelData.icon
                    label: modelData.label
                    value: modelData.value
                    color: agent.accent
                    compact: card.isMobile
                    isLight: card.isLight
                }
            }
        }
        Rectangle {
            width: parent.width
            height: equipmentText.implicitHeight + 16
            visible: agent.equipment !== ""
            radius: 8
            color: Qt.alpha(Theme.colors.warning, card.isLight ? 0.1 : 0.16)
            border.width: 1
            border.color: Qt.alpha(Theme.colors.warning, 0.35)

            AppText {
                id: equipmentText

                objectName: "equipmentBadge"
                x: 10
                y: 8
                width: parent.width - 20
                textFormat: Text.PlainText
                text: agent.equipment
                color: Theme.text.warning
                font.pixelSize: 12
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
