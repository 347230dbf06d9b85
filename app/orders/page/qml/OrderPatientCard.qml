pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The patient: "Patient Information", "Call" and "Message" when the server allows them, then
// the name, phone, e-mail and details rows.
OrderCardFrame {
    id: card

    property orderRecord order
    property bool isMobile: false

    objectName: "OrderPatientCard"

    OrderPatientCardState {
        id: patient

        order: card.order
        view: card
    }

    Column {
        width: parent.width
        spacing: 8

        OrderSectionHeader {
            width: parent.width
            icon: Icons.lucide("user")
            title: patient.title
            color: Theme.colors.accent
            isLight: card.isLight
        }
        Flow {
            width: parent.width
            spacing: 6
            visible: patient.chips.length > 0

            Repeater {
                model: patient.chips

                delegate: OrderActionChip {
                    required property orderActionChipRow modelData

                    objectName: "patientChip:" + modelData.code
                    icon: modelData.icon
                    label: modelData.label
                    tint: modelData.color
                    loading: modelData.running
                    isLight: card.isLight
                    onTapped: patient.tap(modelData.code)
                }
            }
        }
        Column {
            width: parent.width

            Repeater {
                model: patient.rows

                delegate: OrderInfoRow {
                    required property orderCardRow modelData

                    objectName: "patientRow:" + modelData.key
                    width: parent.width
                    icon: modelData.icon
                    label: modelData.label
                    value: modelData.value
                    color: Theme.colors.accent
                    compact: card.isMobile
                    isLight: card.isLight
                }
            }
        }
    }
}
