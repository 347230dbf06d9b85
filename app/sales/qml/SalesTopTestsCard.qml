pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// "Top Tests": the best sellers in server order, each with its rank, name (a tap opens the
// test), units and revenue, the server's share and a bar of its share of the units; a tap
// elsewhere on a row opens its orders.
ReportCard {
    id: card

    required property LabSalesReportScreenState report

    objectName: "salesTopTests"
    tokens: report.tokens

    Column {
        width: parent.width
        spacing: 10

        SalesSectionHeader {
            width: parent.width
            tokens: card.tokens
            icon: Icons.lucide("flask-conical")
            color: card.tokens.colors.success
            title: qsTr("Top Tests")
            subtitle: card.report.topTestsSubtitle

            AppTextButton {
                objectName: "topTestsViewAll"
                font.pixelSize: 13
                text: qsTr("View All \u2192")
                onClicked: card.report.viewAllTests()
            }
        }

        Repeater {
            model: card.report.topTests

            ItemDelegate {
                id: row

                required property topTestRow modelData

                objectName: "topTest:" + modelData.rank
                width: parent.width
                leftPadding: 6
                rightPadding: 6
                topPadding: 6
                bottomPadding: 6
                hoverEnabled: modelData.orderLink.length > 0
                onClicked: card.report.openLink(modelData.orderLink)

                background: Rectangle {
                    radius: 10
                    color: row.hovered ? Qt.rgba(row.modelData.color.r, row.modelData.color.g,
                        row.modelData.color.b, 0.06) : "transparent"
                }

                contentItem: Column {
                    spacing: 6

                    Item {
                        width: parent.width
                        height: 34

                        Rectangle {
                            id: rank

                            anchors.verticalCenter: parent.verticalCenter
                            width: 28
                            height: 28
                            radius: 8
                            color: row.modelData.first ? row.modelData.color : "transparent"
                            border.width: row.modelData.first ? 0 : 1
                            border.color: card.tokens.cardBorder

                            Label {
                                anchors.centerIn: parent
                                text: row.modelData.rank
                                color: row.modelData.first ? "white" : card.tokens.colors.textSecondary
                                font.pixelSize: 12
                                font.bold: true
                            }
                        }
                        Column {
                            anchors.left: rank.right
                            anchors.leftMargin: 10
                            anchors.right: pill.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 1

                            Label {
                                objectName: "topTestName"
                                width: Math.min(implicitWidth, parent.width)
                                text: row.modelData.name
                                color: card.tokens.colors.textPrimary
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                font.underline: true
                                elide: Text.ElideRight
                                maximumLineCount: 1

                                TapHandler {
                                    enabled: row.modelData.testLink.length > 0
                                    onTapped: card.report.openLink(row.modelData.testLink)
                                }
                                HoverHandler {
                                    enabled: row.modelData.testLink.length > 0
                                    cursorShape: Qt.PointingHandCursor
                                }
                            }
                            Row {
                                spacing: 6

                                Label {
                                    text: row.modelData.units
                                    color: card.tokens.colors.textSecondary
                                    font.pixelSize: 11
                                }
                                Label {
                                    text: "\u00B7"
                                    color: card.tokens.colors.textSecondary
                                    font.pixelSize: 11
                                }
                                Label {
                                    text: row.modelData.revenue
                                    color: row.modelData.color
                                    font.pixelSize: 11
                                    font.bold: true
                                }
                            }
                        }
                        Rectangle {
                            id: pill

                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: percent.implicitWidth + 14
                            height: 22
                            radius: 11
                            color: Qt.rgba(row.modelData.color.r, row.modelData.color.g, row.modelData.color.b, 0.12)

                            Label {
                                id: percent

                                anchors.centerIn: parent
                                text: row.modelData.percent
                                color: row.modelData.color
                                font.pixelSize: 11
                                font.bold: true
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
    }
}
