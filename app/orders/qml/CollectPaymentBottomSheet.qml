pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Confirms that the patient's payment was received. Closes with the returned order after a
// success, and with nothing from its close button or "Cancel".
Item {
    id: sheet

    required property orderRecord order
    property var payload

    objectName: "CollectPaymentBottomSheet"
    implicitWidth: 520
    implicitHeight: Math.min(content.implicitHeight + 40, (Window.height > 0 ? Window.height : 800) * 0.9)

    CollectPaymentBottomSheetState {
        id: payment

        order: sheet.order
        payload: sheet.payload
        view: sheet
        onSucceeded: updated => sheet.Navigator.pop(updated)
        onCloseRequested: sheet.Navigator.pop()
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
            color: Theme.colors.textSecondary
        }
        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: detail.label
            color: Theme.colors.textSecondary
            font.pixelSize: 13
        }
        Text {
            objectName: "detailValue:" + detail.label
            textFormat: Text.PlainText
            text: detail.value
            color: detail.highlighted ? Theme.text.success : Theme.colors.textPrimary
            font.pixelSize: 13
            font.weight: detail.highlighted ? Font.Bold : Font.Medium
        }
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        anchors.margins: 20
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            id: content

            width: scroll.availableWidth
            spacing: 14

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "sheetTitle"
                    Layout.fillWidth: true
                    text: qsTr("Confirm Payment Collection")
                    font: Theme.current.font("titleLarge")
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "sheetClose"
                    Accessible.name: qsTr("Close")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Close")
                    onClicked: payment.close()

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: Icons.lucide("x")
                        size: 20
                        color: Theme.colors.textSecondary
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Please verify and confirm the payment")
                color: Theme.colors.textSecondary
                wrapMode: Text.WordWrap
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

                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Amount Received")
                        color: Theme.colors.textSecondary
                        font.pixelSize: 13
                    }
                    Text {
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
                    Text {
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
            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Button {
                    id: cancel

                    objectName: "paymentCancel"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    enabled: !payment.submitting
                    Accessible.name: qsTr("Cancel")
                    onClicked: payment.close()

                    background: Rectangle {
                        radius: 8
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.colors.border
                        opacity: cancel.enabled ? 1 : 0.5
                    }
                    contentItem: Label {
                        text: qsTr("Cancel")
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: Theme.colors.textPrimary
                        font: Theme.current.font("button")
                    }
                }
                Button {
                    id: confirm

                    objectName: "paymentConfirm"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    enabled: !payment.submitting
                    Accessible.name: qsTr("Confirm")
                    onClicked: payment.submit()

                    background: Rectangle {
                        radius: 8
                        color: Theme.colors.success
                        opacity: confirm.enabled || payment.submitting ? 1 : 0.5
                    }
                    contentItem: Item {
                        implicitHeight: 24

                        ProgressSpinner {
                            objectName: "paymentSpinner"
                            anchors.centerIn: parent
                            visible: payment.submitting
                            size: 20
                            color: "white"
                        }
                        Row {
                            anchors.centerIn: parent
                            spacing: 8
                            visible: !payment.submitting

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                iconData: Icons.lucide("check-circle")
                                size: 18
                                color: "white"
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Confirm")
                                color: "white"
                                font: Theme.current.font("button")
                            }
                        }
                    }
                }
            }
        }
    }
}
