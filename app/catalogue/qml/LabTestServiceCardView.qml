import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One service type of the mapping form: its switch and label, and while it is on the base,
// offer and priority fields and the effective price.
Rectangle {
    id: card

    required property LabTestFormState form
    required property labTestServiceCard service

    objectName: "serviceCard:" + service.wire
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.colors.card
    border.width: service.on ? 2 : 1
    border.color: service.on ? Theme.colors.primary : Theme.colors.border

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Switch {
                objectName: "serviceSwitch:" + card.service.wire
                Accessible.name: card.service.label
                checked: card.service.on
                onToggled: {
                    checked = Qt.binding(() => card.service.on);
                    card.form.toggleServiceType(card.service.wire);
                }
            }
            AppText {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.service.label
                color: Theme.colors.textPrimary
                font.pixelSize: card.form.compact ? 13 : 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            LabTestTag {
                visible: card.service.on
                label: qsTr("Available")
                tint: card.form.green
            }
        }

        GridLayout {
            Layout.fillWidth: true
            visible: card.service.on
            columns: card.form.compact ? 1 : 3
            columnSpacing: 10
            rowSpacing: 6

            LabTestNumberField {
                objectName: "base:" + card.service.wire
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                compact: card.form.compact
                label: card.form.compact ? qsTr("Base Price (₹)") : qsTr("Base (₹)")
                value: card.service.baseText
                error: card.service.baseError
                icon: Icons.lucide("indian-rupee")
                onEdited: text => card.form.updatePricing(card.service.wire, "basePrice", text)
            }
            LabTestNumberField {
                objectName: "offer:" + card.service.wire
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                compact: card.form.compact
                label: card.form.compact ? qsTr("Offer Price (₹)") : qsTr("Offer (₹)")
                value: card.service.offerText
                hint: qsTr("No offer")
                error: card.service.offerError
                icon: Icons.lucide("percent")
                onEdited: text => card.form.updatePricing(card.service.wire, "offerPrice", text)
            }
            LabTestNumberField {
                objectName: "priority:" + card.service.wire
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                compact: card.form.compact
                label: qsTr("Priority")
                value: card.service.priorityText
                error: card.service.priorityError
                icon: Icons.lucide("list-ordered")
                onEdited: text => card.form.updatePricing(card.service.wire, "priority", text)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: card.service.on
            spacing: 6

            AppText {
                text: qsTr("Effective Price:")
                color: Theme.text.textSecondary
                font.pixelSize: 13
            }
            AppText {
                objectName: "effective:" + card.service.wire
                textFormat: Text.PlainText
                text: card.service.effectivePrice
                color: Theme.current.textShade(card.service.hasOffer ? card.form.green : Theme.text.primary)
                font.pixelSize: 14
                font.weight: Font.Bold
            }
        }
    }
}
