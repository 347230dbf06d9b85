pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The payment details: "Enter payment details" when the lab's payment can be recorded, the
// payment link's button, the bank transfer's rows and the UPI id, each when the settlement has it.
SettlementDetailCard {
    id: card

    property bool canRecord
    property bool hasLink
    property bool hasBank
    property var bankRows: []
    property var upiRows: []

    signal recordPayment
    signal openLink

    objectName: "paymentSection"
    icon: Icons.lucide("wallet")
    tint: tokens.colors.warning

    AppIconTextButton {
        objectName: "enterPaymentDetails"
        visible: card.canRecord
        width: parent.width
        iconData: Icons.lucide("credit-card")
        text: qsTr("Enter payment details")
        textColor: "white"
        fillColor: card.tokens.colors.warning
        onClicked: card.recordPayment()
    }
    Item {
        visible: card.canRecord && card.hasLink
        width: 1
        height: 6
    }
    AppIconTextButton {
        objectName: "payViaLink"
        visible: card.hasLink
        width: parent.width
        iconData: Icons.lucide("external-link")
        text: qsTr("Pay via payment link")
        textColor: "white"
        fillColor: card.tokens.colors.primary
        onClicked: card.openLink()
    }
    Label {
        visible: card.hasBank
        topPadding: 10
        text: qsTr("Bank Transfer")
        color: card.tokens.text.textMuted
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
    Repeater {
        model: card.bankRows

        SettlementInfoLine {
            required property settlementInfoRow modelData

            width: parent.width
            tokens: card.tokens
            row: modelData
        }
    }
    Label {
        visible: card.upiRows.length > 0
        topPadding: 10
        text: qsTr("UPI")
        color: card.tokens.text.textMuted
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
    Repeater {
        model: card.upiRows

        SettlementInfoLine {
            required property settlementInfoRow modelData

            width: parent.width
            tokens: card.tokens
            row: modelData
        }
    }
}
