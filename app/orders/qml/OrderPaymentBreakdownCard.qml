pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The money card: the paid and balance chips, then the bill's amount rows and the total.
OrderCardFrame {
    id: card

    property orderRecord order

    objectName: "OrderPaymentBreakdownCard"

    Column {
        width: parent.width
        spacing: 12

        OrderSectionHeader {
            width: parent.width
            icon: Icons.lucide("wallet")
            title: qsTr("Payment")
            color: Theme.colors.success
            isLight: card.isLight
        }
        Flow {
            width: parent.width
            spacing: 8

            Repeater {
                model: OrderCards.moneyChips(card.order, Theme.dark)

                delegate: OrderPaymentStatusChip {
                    required property orderMoneyChip modelData

                    label: modelData.label
                    amount: modelData.amount
                    tint: modelData.color
                }
            }
        }
        Column {
            width: parent.width
            spacing: 8

            Repeater {
                model: OrderCards.moneyRowList(card.order)

                delegate: OrderBreakdownRow {
                    required property orderMoneyRow modelData

                    width: parent.width
                    label: modelData.label
                    amount: modelData.amount
                    bold: modelData.bold
                }
            }
        }
    }
}
