pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtCharts
import Halvo

// "Revenue Trend": the daily revenue as a line over a faint area with a dot per point, dashed
// grid lines at the quarters of the range, the axis labels in their bands, a tooltip over the
// point under the pointer, and the three figures of the drawn points below. The dots lie over the
// chart, which cuts what it draws at its plot's edge.
ReportCard {
    id: card

    property RevenueChartState chart
    property int chartHeight: 190

    objectName: "salesRevenueChart"

    Column {
        width: parent.width
        spacing: 12

        SalesSectionHeader {
            width: parent.width
            tokens: card.tokens
            icon: Icons.lucide("activity")
            color: card.chart.lineColor
            title: qsTr("Revenue Trend")
            subtitle: qsTr("Daily revenue over time")

            Rectangle {
                width: totalText.implicitWidth + 16
                height: 26
                radius: 13
                color: Qt.rgba(card.chart.lineColor.r, card.chart.lineColor.g, card.chart.lineColor.b, 0.12)

                Label {
                    id: totalText

                    objectName: "chartTotal"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: card.chart.totalBadge
                    color: Theme.current.textShade(card.chart.lineColor)
                    font.pixelSize: 12
                    font.bold: true
                }
            }
        }

        Item {
            id: plotBox

            readonly property int leftBand: 40
            readonly property int bottomBand: 28

            width: parent.width
            height: card.chartHeight

            ChartView {
                id: chartView

                objectName: "revenueChartView"
                x: plotBox.leftBand
                width: parent.width - plotBox.leftBand
                height: parent.height - plotBox.bottomBand
                legend.visible: false
                backgroundColor: "transparent"
                plotAreaColor: "transparent"
                backgroundRoundness: 0
                dropShadowEnabled: false
                antialiasing: true
                margins.left: 6
                margins.right: 8
                margins.top: 8
                margins.bottom: 0
                animationOptions: ChartView.SeriesAnimations
                animationDuration: 150

                AreaSeries {
                    id: area

                    color: card.chart.areaColor
                    borderColor: "transparent"
                    borderWidth: 0
                    upperSeries: LineSeries {
                        id: areaLine
                    }
                }
                LineSeries {
                    id: line

                    color: card.chart.lineColor
                    width: 2.5
                }

                // The series share the value axes the chart makes for them; the state sets
                // their range and grid.
                Component.onCompleted: {
                    card.chart.styleAxes(chartView.axisX(line), chartView.axisY(line));
                    card.chart.populate(areaLine, line);
                }

                Connections {
                    function onChartChanged() {
                        card.chart.styleAxes(chartView.axisX(line), chartView.axisY(line));
                        card.chart.populate(areaLine, line);
                    }

                    target: card.chart
                }

                Binding {
                    target: card.chart
                    property: "plotArea"
                    value: chartView.plotArea
                }

                MouseArea {
                    id: pointerArea

                    // Where the arrow keys hold the pointer over the plot; below zero until one is pressed.
                    property real keyX: -1

                    // Moves the held pointer by a twelfth of the plot and shows the point under it.
                    function step(by: int) {
                        const area = card.chart.plotArea;
                        pointerArea.keyX = pointerArea.keyX < 0 ? area.x
                                                                : Math.max(area.x, Math.min(area.x + area.width, pointerArea.keyX + by * area.width / 12));
                        card.chart.pointer(RevenueChartState.Hover, Qt.point(pointerArea.keyX, area.y + area.height / 2));
                    }

                    objectName: "revenueChartPointer"
                    // Read as the chart, with the point under the pointer (or the arrow keys).
                    Accessible.role: Accessible.Chart
                    Accessible.name: qsTr("Revenue chart")
                    Accessible.description: card.chart.spokenTooltip
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton
                    activeFocusOnTab: true
                    Keys.onLeftPressed: pointerArea.step(-1)
                    Keys.onRightPressed: pointerArea.step(1)
                    onActiveFocusChanged: if (!activeFocus) {
                        pointerArea.keyX = -1;
                        card.chart.pointer(RevenueChartState.Exit, Qt.point(0, 0));
                    }
                    onPressed: mouse => card.chart.pointer(RevenueChartState.Press, Qt.point(mouse.x, mouse.y))
                    onReleased: card.chart.pointer(RevenueChartState.Release, Qt.point(0, 0))
                    onPositionChanged: mouse => card.chart.pointer(
                        pressed ? RevenueChartState.Move : RevenueChartState.Hover, Qt.point(mouse.x, mouse.y))
                    onExited: card.chart.pointer(RevenueChartState.Exit, Qt.point(0, 0))
                }
            }

            Repeater {
                model: card.chart.dots

                Rectangle {
                    required property point modelData

                    x: chartView.x + modelData.x - width / 2
                    y: chartView.y + modelData.y - height / 2
                    width: 6
                    height: 6
                    radius: 3
                    color: card.chart.dotFill
                    border.color: card.chart.lineColor
                    border.width: 1
                }
            }
            Rectangle {
                objectName: "revenueHighlightDot"
                visible: card.chart.highlighted >= 0
                x: chartView.x + card.chart.highlightPoint.x - width / 2
                y: chartView.y + card.chart.highlightPoint.y - height / 2
                width: 10
                height: 10
                radius: 5
                color: card.chart.dotFill
                border.color: card.chart.lineColor
                border.width: 2
            }

            Repeater {
                model: card.chart.leftLabels

                Label {
                    required property chartAxisLabel modelData

                    x: 0
                    width: plotBox.leftBand + modelData.x - 4
                    y: chartView.y + modelData.y - height / 2
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: modelData.text
                    color: Theme.text.textSecondary
                    font.pixelSize: card.chart.labelPixelSize
                }
            }
            Repeater {
                model: card.chart.bottomLabels

                Label {
                    required property chartAxisLabel modelData

                    objectName: "chartDayLabel"
                    x: chartView.x + modelData.x - width / 2
                    y: chartView.y + modelData.y + 8
                    textFormat: Text.PlainText
                    text: modelData.text
                    color: Theme.text.textSecondary
                    font.pixelSize: card.chart.labelPixelSize
                }
            }

            Rectangle {
                id: tooltip

                readonly property point anchor: card.chart.highlightPoint

                objectName: "revenueTooltip"
                visible: card.chart.highlighted >= 0
                width: Math.min(120, tipColumn.implicitWidth + 20)
                height: tipColumn.implicitHeight + 12
                x: Math.max(0, Math.min(plotBox.width - width, chartView.x + anchor.x - width / 2))
                y: anchor.y - height - 10 >= 0 ? chartView.y + anchor.y - height - 10 : chartView.y + anchor.y + 12
                z: 3
                radius: 8
                color: card.tokens.light ? "#1F2937" : "#F3F4F6"

                Column {
                    id: tipColumn

                    anchors.centerIn: parent
                    width: Math.min(100, implicitWidth)
                    spacing: 1

                    Repeater {
                        model: card.chart.tooltip

                        Label {
                            required property string modelData
                            required property int index

                            objectName: "tooltipLine"
                            // By id: a line the repeater drops has no parent while it goes.
                            x: (tipColumn.width - width) / 2
                            width: Math.min(implicitWidth, 100)
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: modelData
                            color: card.tokens.light ? "white" : "#111827"
                            font.pixelSize: index === 1 ? 13 : 11
                            font.bold: index === 1
                        }
                    }
                }
            }
        }

        Row {
            width: parent.width

            Repeater {
                model: [
                    {
                        caption: qsTr("Avg Daily"),
                        value: card.chart.averageDaily,
                        color: card.chart.lineColor
                    },
                    {
                        caption: qsTr("Peak Day"),
                        value: card.chart.peakDay,
                        color: card.tokens.colors.success
                    },
                    {
                        caption: qsTr("Total Orders"),
                        value: card.chart.totalOrders,
                        color: card.tokens.colors.warning
                    }
                ]

                Column {
                    id: figure

                    required property var modelData

                    width: parent.width / 3
                    spacing: 2

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: figure.modelData.caption
                        color: Theme.text.textSecondary
                        font.pixelSize: 11
                    }
                    Label {
                        objectName: "chartFigure"
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: figure.modelData.value
                        color: Theme.current.textShade(figure.modelData.color)
                        font.pixelSize: 15
                        font.bold: true
                    }
                }
            }
        }
    }
}
