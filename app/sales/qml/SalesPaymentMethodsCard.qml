pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// "Payment Methods": revenue per method with its transactions, share and a bar of its part of
// the total, and the total collected below a divider; a tap on a row opens its link.
ReportCard {
    id: card

    required property LabSalesReportScreenState report

    objectName: "salesPaymentMethods"
    tokens: report.tokens

    Column {
        width: parent.width
        spacing: 10

        SalesSectionHeader {
            width: parent.width
            tokens: card.tokens
            icon: Icons.lucide("wallet")
            color: card.tokens.colors.warning
            title: qsTr("Payment Methods")
            subtitle: card.report.paymentSubtitle
        }

        Repeater {
            model: card.report.paymentMethods

            AppItemDelegate {
                id: row

                required property paymentMethodRow modelData

                objectName: "paymentMethod:" + modelData.name
                text: modelData.name
                width: parent.width
                leftPadding: 6
                rightPadding: 6
                topPadding: 6
                bottomPadding: 6
                hoverEnabled: modelData.link.length > 0
                onClicked: card.report.openLink(modelData.link)

                background: Rectangle {
                    radius: 10
                    color: row.hovered ? Qt.rgba(row.modelData.color.r, row.modelData.color.g,
                        row.modelData.color.b, 0.06) : "transparent"
                }

                contentItem: SalesPaymentMethodRow {
                    method: row.modelData
                    tokens: card.tokens
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: card.tokens.cardBorder
        }
        Item {
            width: parent.width
            height: 24

            Label {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Total Collected")
                color: Theme.text.textSecondary
                font.pixelSize: 13
            }
            Label {
                objectName: "paymentTotal"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: card.report.paymentTotal
                color: card.tokens.colors.textPrimary
                font.pixelSize: 15
                font.bold: true
            }
        }
    }
}
