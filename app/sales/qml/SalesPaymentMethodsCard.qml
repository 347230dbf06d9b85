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

            ItemDelegate {
                id: row

                required property paymentMethodRow modelData

                objectName: "paymentMethod:" + modelData.name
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

                contentItem: Column {
                    spacing: 6

                    Item {
                        width: parent.width
                        height: 36

                        Rectangle {
                            id: chip

                            anchors.verticalCenter: parent.verticalCenter
                            width: 32
                            height: 32
                            radius: 9
                            color: row.modelData.chip

                            AppIcon {
                                anchors.centerIn: parent
                                iconData: row.modelData.icon
                                color: row.modelData.color
                                size: 16
                            }
                        }
                        Column {
                            anchors.left: chip.right
                            anchors.leftMargin: 10
                            anchors.right: figures.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 1

                            Label {
                                width: parent.width
                                text: row.modelData.name
                                color: card.tokens.colors.textPrimary
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Label {
                                width: parent.width
                                text: row.modelData.count
                                color: card.tokens.colors.textSecondary
                                font.pixelSize: 11
                                elide: Text.ElideRight
                            }
                        }
                        Column {
                            id: figures

                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2

                            Label {
                                anchors.right: parent.right
                                text: row.modelData.amount
                                color: card.tokens.colors.textPrimary
                                font.pixelSize: 13
                                font.bold: true
                            }
                            Rectangle {
                                anchors.right: parent.right
                                width: percent.implicitWidth + 12
                                height: 18
                                radius: 9
                                color: row.modelData.chip

                                Label {
                                    id: percent

                                    anchors.centerIn: parent
                                    text: row.modelData.percent
                                    color: row.modelData.color
                                    font.pixelSize: 10
                                    font.bold: true
                                }
                            }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 3
                        radius: 1.5
                        color: card.tokens.cardBorder

                        Rectangle {
                            width: parent.width * row.modelData.share
                            height: parent.height
                            radius: parent.radius
                            color: row.modelData.color
                        }
                    }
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
                color: card.tokens.colors.textSecondary
                font.pixelSize: 13
            }
            Label {
                objectName: "paymentTotal"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: card.report.paymentTotal
                color: card.tokens.colors.textPrimary
                font.pixelSize: 15
                font.bold: true
            }
        }
    }
}
