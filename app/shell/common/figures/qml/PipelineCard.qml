pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// A pipeline card of the report screens: the title and subtitle with "View All →", a bar of one
// segment per stage by weight (an empty track without segments) and the legend, two stages a
// row. The provider dashboard shows its order pipeline in it, the sales report its revenue
// pipeline with the detailed legend.
ReportCard {
    id: card

    property string title
    property int titleWeight: Font.DemiBold
    property string subtitle
    // PipelineSegmentRow values and LegendRow values.
    property var segments: []
    property var legendRows: []
    property bool detailed: false

    signal stageTapped(string link)
    signal viewAllTapped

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
                    text: card.title
                    color: card.tokens.colors.textPrimary
                    font.pixelSize: 15
                    font.weight: card.titleWeight
                }
                Label {
                    objectName: "pipelineSubtitle"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: card.subtitle
                    color: Theme.text.textSecondary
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
                onClicked: card.viewAllTapped()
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
                visible: card.segments.length === 0
            }
            Row {
                id: bar

                readonly property real totalWeight: {
                    let sum = 0;
                    for (const s of card.segments)
                        sum += s.weight;
                    return Math.max(1, sum);
                }
                readonly property real free: width - spacing * Math.max(0, card.segments.length - 1)

                objectName: "pipelineBar"
                anchors.fill: parent
                spacing: 2

                Repeater {
                    model: card.segments

                    Item {
                        id: segment

                        required property pipelineSegmentRow modelData
                        required property int index
                        readonly property bool first: index === 0
                        readonly property bool last: index === card.segments.length - 1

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
                model: card.legendRows

                Row {
                    id: legendRow

                    required property legendRow modelData

                    width: parent.width
                    spacing: 12

                    PipelineLegendItem {
                        width: (legendRow.width - legendRow.spacing) / 2
                        entry: legendRow.modelData.left
                        tokens: card.tokens
                        detailed: card.detailed
                        onTapped: link => card.stageTapped(link)
                    }
                    PipelineLegendItem {
                        width: (legendRow.width - legendRow.spacing) / 2
                        visible: legendRow.modelData.hasRight
                        entry: legendRow.modelData.right
                        tokens: card.tokens
                        detailed: card.detailed
                        onTapped: link => card.stageTapped(link)
                    }
                }
            }
        }
    }
}
