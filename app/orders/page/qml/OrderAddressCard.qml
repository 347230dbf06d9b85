pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// Where the service takes place: "Address" with "Navigate" (driving directions to the customer's
// location), then the formatted address in a lightly tinted box. No room without an address.
OrderCardFrame {
    id: card

    property orderRecord order

    objectName: "OrderAddressCard"
    visible: address.shown
    implicitHeight: address.shown ? column.height + 32 : 0

    OrderAddressCardState {
        id: address

        order: card.order
        view: card
    }

    Column {
        id: column

        width: parent.width
        spacing: 12

        OrderSectionHeader {
            width: parent.width
            icon: Icons.lucide("map-pin")
            title: address.title
            color: Theme.colors.accent
            isLight: card.isLight

            Repeater {
                model: address.chips

                delegate: OrderActionChip {
                    required property orderActionChipRow modelData

                    objectName: "addressChip:" + modelData.code
                    icon: modelData.icon
                    label: modelData.label
                    tint: modelData.color
                    loading: modelData.running
                    isLight: card.isLight
                    onTapped: address.tap(modelData.code)
                }
            }
        }
        Rectangle {
            width: parent.width
            height: addressText.implicitHeight + 24
            radius: 10
            color: Qt.alpha(Theme.colors.accent, card.isLight ? 0.06 : 0.12)

            AppText {
                id: addressText

                objectName: "addressText"
                x: 12
                y: 12
                width: parent.width - 24
                textFormat: Text.PlainText
                text: address.address
                color: Theme.colors.textPrimary
                font.pixelSize: 14
                lineHeight: 1.5
                wrapMode: Text.Wrap
            }
        }
    }
}
