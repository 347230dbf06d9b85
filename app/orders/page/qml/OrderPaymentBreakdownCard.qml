pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The money card: the bill's rows, the platform discount, the payout with the commission, what
// the customer paid and owes, the payment line, any refund, the shortcut chips and the collect
// button.
OrderCardFrame {
    id: card

    property orderRecord order
    readonly property alias cardState: money

    // The page's state, which takes the order the card changed.
    property SingleOrderScreenState page

    objectName: "OrderPaymentBreakdownCard"

    OrderPaymentBreakdownCardState {
        id: money

        order: card.order
        view: card
        page: card.page
    }

    Column {
        width: parent.width

        OrderSectionHeader {
            width: parent.width
            icon: Icons.lucide("credit-card")
            title: qsTr("Payment Breakdown")
            color: Theme.colors.accent
            isLight: card.isLight
        }
        Item {
            width: 1
            height: 12
        }
        Column {
            width: parent.width
            spacing: 8

            Repeater {
                model: money.rows

                delegate: OrderBreakdownRow {
                    required property orderPaymentRow modelData

                    width: parent.width
                    label: modelData.label
                    amount: modelData.amount
                    bold: modelData.bold
                }
            }
        }
        OrderPaymentDivider {
            width: parent.width
            height: 24
        }
        OrderBreakdownRow {
            objectName: "platformDiscountRow"
            width: parent.width
            visible: money.platformDiscount > 0
            label: qsTr("Platform Discount")
            amount: -money.platformDiscount
            bold: true
        }
        OrderPaymentDivider {
            width: parent.width
            height: 16
            visible: money.platformDiscount > 0
        }
        Rectangle {
            objectName: "payoutBlock"
            width: parent.width
            height: payout.implicitHeight + 24
            radius: 10
            color: Qt.alpha(Theme.colors.primary, 0.1)
            border.color: Qt.alpha(Theme.colors.primary, 0.2)

            ColumnLayout {
                id: payout

                anchors.fill: parent
                anchors.margins: 12
                spacing: 8

                Row {
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconData: Icons.lucide("wallet")
                        color: Theme.colors.primary
                        size: 16
                    }
                    AppText {
                        text: qsTr("Your Payout")
                        color: Theme.text.primary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
                Item {
                    id: payoutRow

                    // The commission pill and the amount share the row while both fit.
                    readonly property bool pill: money.commissionText.length > 0
                    readonly property bool fits: !pill
                        || commissionPill.implicitWidth + payoutAmount.implicitWidth + 8 <= width

                    Layout.fillWidth: true
                    implicitHeight: fits ? Math.max(pill ? commissionPill.height : 0, payoutAmount.implicitHeight)
                                         : commissionPill.height + 6 + payoutAmount.implicitHeight

                    Rectangle {
                        id: commissionPill

                        objectName: "commissionPill"
                        visible: payoutRow.pill
                        y: payoutRow.fits ? (payoutRow.height - height) / 2 : 0
                        implicitWidth: commission.implicitWidth + 16
                        width: Math.min(implicitWidth, payoutRow.width)
                        height: commission.implicitHeight + 6
                        clip: true
                        radius: height / 2
                        color: Qt.alpha(Theme.colors.info, 0.1)
                        border.color: Qt.alpha(Theme.colors.info, 0.3)

                        AppText {
                            id: commission

                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: money.commissionText
                            color: Theme.text.info
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                    }
                    AppText {
                        id: payoutAmount

                        objectName: "payoutAmount"
                        anchors.right: parent.right
                        y: payoutRow.fits ? (payoutRow.height - implicitHeight) / 2 : commissionPill.height + 6
                        textFormat: Text.PlainText
                        text: money.payoutText
                        color: Theme.text.primary
                        font.pixelSize: 18
                        font.weight: Font.Bold
                    }
                }
            }
        }
        Item {
            width: 1
            height: 12
        }
        Rectangle {
            objectName: "customerBlock"
            width: parent.width
            height: customer.implicitHeight + 24
            radius: 10
            color: card.isLight ? Theme.colors.background : Qt.alpha(Theme.colors.surface, 0.5)

            ColumnLayout {
                id: customer

                anchors.fill: parent
                anchors.margins: 12
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    AppIcon {
                        iconData: Icons.lucide("user")
                        color: Theme.text.textSecondary
                        size: 16
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: qsTr("Customer Paid")
                        color: Theme.colors.textPrimary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "customerTotal"
                        textFormat: Text.PlainText
                        text: money.totalText
                        color: Theme.colors.textPrimary
                        font.pixelSize: 16
                        font.weight: Font.Bold
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    OrderPaymentStatusChip {
                        objectName: "paidChip"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Paid")
                        amount: money.paid
                        tint: Theme.colors.success
                    }
                    OrderPaymentStatusChip {
                        objectName: "balanceChip"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Balance")
                        amount: money.balance
                        tint: money.balanceDue ? Theme.colors.warning : Theme.colors.success
                    }
                }
            }
        }
        Item {
            width: 1
            height: 12
            visible: money.paymentText.length > 0
        }
        RowLayout {
            width: parent.width
            visible: money.paymentText.length > 0
            spacing: 6

            AppIcon {
                Layout.alignment: Qt.AlignTop
                iconData: Icons.lucide("credit-card")
                color: Theme.text.textSecondary
                size: 14
            }
            AppText {
                objectName: "paymentLine"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: money.paymentText
                color: Theme.text.textSecondary
                font.pixelSize: 12
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Item {
            width: 1
            height: 8
            visible: money.refundText.length > 0
        }
        Rectangle {
            objectName: "refundBox"
            width: parent.width
            visible: money.refundText.length > 0
            height: refund.implicitHeight + 16
            radius: 8
            color: Qt.alpha(Theme.colors.error, 0.1)
            border.color: Qt.alpha(Theme.colors.error, 0.2)

            Row {
                id: refund

                anchors.verticalCenter: parent.verticalCenter
                x: 10
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconData: Icons.lucide("refresh-cw")
                    color: Theme.colors.error
                    size: 14
                }
                AppText {
                    textFormat: Text.PlainText
                    text: money.refundText
                    color: Theme.text.error
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
        }
        Item {
            width: 1
            height: 12
            visible: money.shortcuts.length > 0
        }
        Flow {
            objectName: "paymentShortcuts"
            width: parent.width
            visible: money.shortcuts.length > 0
            spacing: 8

            Repeater {
                model: money.shortcuts

                delegate: AbstractButton {
                    id: shortcut

                    required property orderPaymentShortcut modelData

                    objectName: "paymentShortcut:" + modelData.key
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 6
                    bottomPadding: 6
                    Accessible.name: modelData.label
                    onClicked: money.runShortcut(modelData.key)

                    background: Rectangle {
                        radius: 8
                        color: Qt.alpha(Theme.colors.textSecondary, shortcut.hovered ? 0.12 : 0.07)
                        border.color: Qt.alpha(Theme.colors.textSecondary, shortcut.activeFocus ? 0.5 : 0.2)
                    }
                    contentItem: Row {
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            iconData: Icons.lucide(shortcut.modelData.icon)
                            color: Theme.text.textSecondary
                            size: 12
                        }
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: shortcut.modelData.label
                            color: Theme.text.textSecondary
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
        Item {
            width: 1
            height: 16
            visible: money.canCollectPayment
        }
        AbstractButton {
            id: collect

            objectName: "collectPayment"
            width: parent.width
            height: 44
            visible: money.canCollectPayment
            enabled: !money.processing
            Accessible.name: money.processing ? qsTr("Processing…") : money.collectText
            onClicked: money.collect()

            background: Rectangle {
                radius: 10
                // The warning colour in the shade that its white text reads on.
                readonly property color fill: Theme.current.readable(Theme.colors.warning, "white")

                color: collect.hovered && collect.enabled ? Qt.darker(fill, 1.08) : fill
                opacity: collect.enabled ? 1 : 0.8
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    ProgressSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: money.processing
                        size: 16
                        strokeWidth: 2
                        color: "white"
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !money.processing
                        iconData: Icons.lucide("banknote")
                        color: "white"
                        size: 16
                    }
                    AppText {
                        objectName: "collectText"
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: money.processing ? qsTr("Processing…") : money.collectText
                        color: "white"
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
