pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// Confirms that the patient's payment was received. Closes with the returned order after a
// success, and with nothing from its close button or "Cancel".
OrderSheetFrame {
    id: sheet

    required property orderRecord order
    property var payload

    objectName: "CollectPaymentBottomSheet"
    implicitWidth: 520
    heightRatio: 0.9
    sheet: payment
    title: qsTr("Confirm Payment Collection")
    subtitle: qsTr("Please verify and confirm the payment")
    cancelText: qsTr("Cancel")
    submitText: qsTr("Confirm")
    submitIcon: Icons.lucide("check-circle")
    hasSubmitIcon: true
    submitColor: Theme.colors.success
    onSubmitClicked: payment.submit()

    CollectPaymentBottomSheetState {
        id: payment

        order: sheet.order
        payload: sheet.payload
    }

    component DetailRow: RowLayout {
        id: detail

        property appIconData icon
        property string label
        property string value
        property bool highlighted: false

        Layout.fillWidth: true
        spacing: 10

        AppIcon {
            iconData: detail.icon
            size: 16
            color: Theme.text.textSecondary
        }
        AppText {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: detail.label
            color: Theme.text.textSecondary
            font.pixelSize: 13
        }
        AppText {
            objectName: "detailValue:" + detail.label
            textFormat: Text.PlainText
            text: detail.value
            color: detail.highlighted ? Theme.text.success : Theme.colors.textPrimary
            font.pixelSize: 13
            font.weight: detail.highlighted ? Font.Bold : Font.Medium
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: amountColumn.implicitHeight + 32
        radius: Theme.components.cardRadius
        color: Qt.alpha(Theme.colors.success, 0.1)
        border.width: 1
        border.color: Qt.alpha(Theme.colors.success, 0.3)

        ColumnLayout {
            id: amountColumn

            anchors.centerIn: parent
            spacing: 4

            AppText {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Amount Received")
                color: Theme.text.textSecondary
                font.pixelSize: 13
            }
            AppText {
                objectName: "paymentAmount"
                Layout.alignment: Qt.AlignHCenter
                textFormat: Text.PlainText
                text: payment.amountText
                color: Theme.text.success
                font.pixelSize: 30
                font.weight: Font.Bold
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: details.implicitHeight + 28
        radius: Theme.components.cardRadius
        color: Theme.colors.card
        border.width: 1
        border.color: Qt.alpha(Theme.colors.border, 0.7)

        ColumnLayout {
            id: details

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 14
            spacing: 10

            DetailRow {
                icon: Icons.lucide("hash")
                label: qsTr("Order ID")
                value: payment.orderId
            }
            DetailRow {
                icon: Icons.lucide("wallet")
                label: qsTr("Due Amount")
                value: payment.dueText
                highlighted: true
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: noticeRow.implicitHeight + 24
        radius: 8
        color: Qt.alpha(Theme.colors.warning, 0.1)
        border.width: 1
        border.color: Qt.alpha(Theme.colors.warning, 0.35)

        RowLayout {
            id: noticeRow

            anchors.fill: parent
            anchors.margins: 12
            spacing: 10

            AppIcon {
                Layout.alignment: Qt.AlignTop
                iconData: Icons.lucide("alert-triangle")
                size: 18
                color: Theme.colors.warning
            }
            AppText {
                objectName: "paymentNotice"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: payment.notice
                color: Theme.text.warning
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }
}
