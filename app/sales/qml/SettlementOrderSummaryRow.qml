import QtQuick
import QtQuick.Controls
import Halvo

// One order of a settlement: its id and who collected the payment, then the amount, the
// commission and, at the end, the net impact in its colour.
Rectangle {
    id: row

    property reportTokens tokens
    property settlementOrderRow order

    objectName: "orderRow:" + order.orderId
    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: tokens.colors.surface
    border.width: 1
    border.color: tokens.colors.border

    Column {
        id: column

        x: 12
        y: 10
        width: parent.width - 24
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(orderId.implicitHeight, collector.height)

            Label {
                id: orderId

                anchors.left: parent.left
                anchors.right: collector.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: row.order.orderId
                color: row.tokens.colors.textPrimary
                font.pixelSize: 13
                font.bold: true
                elide: Text.ElideRight
            }
            Rectangle {
                id: collector

                objectName: "collectorBadge"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: collectorLabel.implicitWidth + 14
                height: collectorLabel.implicitHeight + 6
                radius: height / 2
                color: Qt.alpha(row.order.collectorColor, 0.12)

                Label {
                    id: collectorLabel

                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: row.order.collector
                    color: Theme.current.textShade(row.order.collectorColor)
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }
        Row {
            width: parent.width

            Column {
                width: parent.width / 3
                spacing: 2

                Label {
                    text: qsTr("Amount")
                    color: row.tokens.text.textMuted
                    font.pixelSize: 11
                }
                Label {
                    textFormat: Text.PlainText
                    text: row.order.amount
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                }
            }
            Column {
                width: parent.width / 3
                spacing: 2

                Label {
                    text: qsTr("Commission")
                    color: row.tokens.text.textMuted
                    font.pixelSize: 11
                }
                Label {
                    textFormat: Text.PlainText
                    text: row.order.commission
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                }
            }
            Column {
                width: parent.width / 3
                spacing: 2

                Label {
                    anchors.right: parent.right
                    text: qsTr("Net impact")
                    color: row.tokens.text.textMuted
                    font.pixelSize: 11
                }
                Label {
                    objectName: "netImpact"
                    anchors.right: parent.right
                    textFormat: Text.PlainText
                    text: row.order.netImpact
                    color: Theme.current.textShade(row.order.netImpactColor)
                    font.pixelSize: 13
                    font.bold: true
                }
            }
        }
    }
}
