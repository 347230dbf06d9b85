pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// "Revenue Pipeline": the pipeline's total, a bar of one segment per stage by its whole amount,
// and the legend, two stages a row; "View All →" opens the lab's orders.
ReportCard {
    id: card

    required property LabSalesReportScreenState report

    objectName: "salesPipeline"
    tokens: report.tokens

    Column {
        width: parent.width
        spacing: 14

        Item {
            width: parent.width
            height: Math.max(titles.implicitHeight, viewAll.implicitHeight)

            Column {
                id: titles

                anchors.left: parent.left
                anchors.right: viewAll.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Label {
                    text: qsTr("Revenue Pipeline")
                    color: card.tokens.colors.textPrimary
                    font.pixelSize: 15
                    font.bold: true
                }
                Label {
                    objectName: "pipelineTotal"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: card.report.pipelineSubtitle
                    color: card.tokens.colors.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AppTextButton {
                id: viewAll

                objectName: "pipelineViewAll"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 13
                text: qsTr("View All \u2192")
                onClicked: card.report.viewAllOrders()
            }
        }

        // Shares by weight, 2 apart, rounded at the bar's two ends.
        Item {
            width: parent.width
            height: 7

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: card.tokens.cardBorder
                visible: card.report.pipelineSegments.length === 0
            }
            Row {
                id: bar

                readonly property real totalWeight: {
                    let sum = 0;
                    for (const s of card.report.pipelineSegments)
                        sum += s.weight;
                    return Math.max(1, sum);
                }
                readonly property real free: width - spacing * Math.max(0, card.report.pipelineSegments.length - 1)

                objectName: "revenuePipelineBar"
                anchors.fill: parent
                spacing: 2

                Repeater {
                    model: card.report.pipelineSegments

                    Item {
                        id: segment

                        required property revenueSegmentRow modelData
                        required property int index
                        readonly property bool first: index === 0
                        readonly property bool last: index === card.report.pipelineSegments.length - 1

                        width: bar.free * modelData.weight / bar.totalWeight
                        height: bar.height

                        Rectangle {
                            anchors.fill: parent
                            radius: segment.first || segment.last ? height / 2 : 0
                            color: segment.modelData.color
                        }
                        // Squares off the inner side of an end segment.
                        Rectangle {
                            visible: segment.first !== segment.last
                            x: segment.first ? parent.width / 2 : 0
                            width: parent.width / 2
                            height: parent.height
                            color: segment.modelData.color
                        }
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: 6

            Repeater {
                model: card.report.pipelineLegend

                Row {
                    id: legendRow

                    required property revenueLegendRow modelData

                    width: parent.width
                    spacing: 12

                    SalesPipelineLegendItem {
                        width: (legendRow.width - legendRow.spacing) / 2
                        entry: legendRow.modelData.left
                        tokens: card.tokens
                        onTapped: link => card.report.openLink(link)
                    }
                    SalesPipelineLegendItem {
                        width: (legendRow.width - legendRow.spacing) / 2
                        visible: legendRow.modelData.hasRight
                        entry: legendRow.modelData.right
                        tokens: card.tokens
                        onTapped: link => card.report.openLink(link)
                    }
                }
            }
        }
    }
}
