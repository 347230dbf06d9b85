pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The settlement's orders: "No orders included in this settlement.", or a list 280 high with its
// own scroll bar always shown, one row per order.
SettlementDetailCard {
    id: card

    property var orders: []

    objectName: "ordersSection"
    icon: Icons.lucide("clipboard-list")
    tint: tokens.colors.primary

    Label {
        objectName: "noOrders"
        visible: card.orders.length === 0
        width: parent.width
        text: qsTr("No orders included in this settlement.")
        color: Theme.text.textSecondary
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    ListView {
        id: list

        objectName: "orderList"
        visible: card.orders.length > 0
        width: parent.width
        height: visible ? 280 : 0
        clip: true
        spacing: 10
        rightMargin: 14
        boundsBehavior: Flickable.StopAtBounds
        model: card.orders

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        delegate: SettlementOrderSummaryRow {
            required property settlementOrderRow modelData

            width: list.width - list.rightMargin
            tokens: card.tokens
            order: modelData
        }
    }
}
