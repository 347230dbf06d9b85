pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The order figures and performance of a test: the key metrics, the order status pills and the
// performance cards with their change badges; a progress indicator while the figures are awaited.
Item {
    id: root

    property analyticsTab model
    property bool loading: false
    property testPalette tones

    AppBusyIndicator {
        objectName: "analyticsLoading"
        anchors.centerIn: parent
        visible: root.loading
        running: visible
    }

    Label {
        anchors.centerIn: parent
        visible: !root.loading && !root.model.available
        text: qsTr("No analytics data available")
        color: Theme.text.textSecondary
        font.pixelSize: 14
    }

    Flickable {
        id: scroller

        objectName: "analyticsContent"
        anchors.fill: parent
        visible: !root.loading && root.model.available
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * root.model.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: column

            x: root.model.margin
            y: root.model.margin
            width: scroller.width - 2 * root.model.margin
            spacing: 16

            SectionCard {
                id: keyMetrics

                Layout.fillWidth: true
                title: qsTr("Key Metrics")
                iconData: Icons.lucide("activity")

                GridLayout {
                    id: metrics

                    // From the tab's column, whose width its scroller sets, not from the
                    // grid's own, which the layouts set as they arrange it: cells that follow
                    // the grid's width change it in the middle of its arrangement, and Qt
                    // Quick's layouts crash on that when the window is resized.
                    readonly property real cellWidth: (column.width - 2 * keyMetrics.inset - (columns - 1) * 12)
                                                      / columns

                    Layout.fillWidth: true
                    columns: root.model.metricColumns
                    columnSpacing: 12
                    rowSpacing: 12

                    Repeater {
                        model: root.model.metrics

                        delegate: Rectangle {
                            id: metric

                            required property testFact modelData

                            objectName: "analyticsMetric:" + modelData.label
                            Layout.fillWidth: true
                            Layout.preferredWidth: metrics.cellWidth
                            Layout.preferredHeight: metrics.cellWidth / 1.5
                            radius: 12
                            color: Qt.alpha(modelData.color, 0.1)

                            ColumnLayout {
                                anchors.centerIn: parent
                                spacing: 4

                                AppIcon {
                                    Layout.alignment: Qt.AlignHCenter
                                    iconData: metric.modelData.icon
                                    color: metric.modelData.color
                                    size: 22
                                }
                                Label {
                                    objectName: "analyticsMetricValue"
                                    Layout.alignment: Qt.AlignHCenter
                                    textFormat: Text.PlainText
                                    text: metric.modelData.value
                                    color: Theme.current.textShade(metric.modelData.color)
                                    font.pixelSize: 16
                                    font.weight: Font.Bold
                                }
                                Label {
                                    Layout.alignment: Qt.AlignHCenter
                                    textFormat: Text.PlainText
                                    text: metric.modelData.label
                                    color: Theme.current.textShade(metric.modelData.color)
                                    font.pixelSize: 10
                                }
                            }
                        }
                    }
                }
            }

            SectionCard {
                Layout.fillWidth: true
                title: qsTr("Order Status")
                iconData: Icons.lucide("clipboard-list")
                tint: root.tones.purple

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Repeater {
                        model: root.model.statusPills

                        delegate: Rectangle {
                            id: pill

                            required property testFact modelData

                            objectName: "analyticsStatus:" + modelData.label
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: pillColumn.implicitHeight + 20
                            radius: 10
                            color: Qt.alpha(modelData.color, 0.1)

                            ColumnLayout {
                                id: pillColumn

                                anchors.centerIn: parent
                                spacing: 2

                                Label {
                                    Layout.alignment: Qt.AlignHCenter
                                    textFormat: Text.PlainText
                                    text: pill.modelData.value
                                    color: Theme.current.textShade(pill.modelData.color)
                                    font.pixelSize: 18
                                    font.weight: Font.Bold
                                }
                                Label {
                                    Layout.alignment: Qt.AlignHCenter
                                    textFormat: Text.PlainText
                                    text: pill.modelData.label
                                    color: Theme.current.textShade(pill.modelData.color)
                                    font.pixelSize: 11
                                }
                            }
                        }
                    }
                }
            }

            SectionCard {
                id: performanceCard

                Layout.fillWidth: true
                title: qsTr("Performance")
                iconData: Icons.lucide("heart-pulse")
                tint: root.tones.teal

                GridLayout {
                    id: performance

                    // From the tab's column, whose width its scroller sets, not from the
                    // grid's own, which the layouts set as they arrange it: cells that follow
                    // the grid's width change it in the middle of its arrangement, and Qt
                    // Quick's layouts crash on that when the window is resized.
                    readonly property real cellWidth: (column.width - 2 * performanceCard.inset - (columns - 1) * 12)
                                                      / columns

                    Layout.fillWidth: true
                    columns: root.model.performanceColumns
                    columnSpacing: 12
                    rowSpacing: 12

                    Repeater {
                        model: root.model.performance

                        delegate: Rectangle {
                            id: card

                            required property testFact modelData

                            objectName: "analyticsPerformance:" + modelData.label
                            Layout.fillWidth: true
                            Layout.preferredWidth: performance.cellWidth
                            Layout.preferredHeight: Math.max(performance.cellWidth / 3, 64)
                            radius: 12
                            color: Theme.colors.background
                            border.width: 1
                            border.color: Qt.alpha(Theme.colors.border, 0.6)

                            RowLayout {
                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 8

                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2

                                    Label {
                                        Layout.fillWidth: true
                                        textFormat: Text.PlainText
                                        text: card.modelData.label
                                        color: Theme.text.textSecondary
                                        font.pixelSize: 12
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        objectName: "analyticsPerformanceValue"
                                        textFormat: Text.PlainText
                                        text: card.modelData.value
                                        color: Theme.colors.textPrimary
                                        font.pixelSize: 16
                                        font.weight: Font.DemiBold
                                    }
                                }
                                Rectangle {
                                    implicitWidth: badge.implicitWidth + 12
                                    implicitHeight: badge.implicitHeight + 6
                                    radius: 8
                                    color: Qt.alpha(card.modelData.color, 0.12)

                                    RowLayout {
                                        id: badge

                                        anchors.centerIn: parent
                                        spacing: 2

                                        AppIcon {
                                            iconData: card.modelData.icon
                                            color: card.modelData.color
                                            size: 12
                                        }
                                        Label {
                                            objectName: "analyticsChange"
                                            textFormat: Text.PlainText
                                            text: card.modelData.detail
                                            color: Theme.current.textShade(card.modelData.color)
                                            font.pixelSize: 12
                                            font.weight: Font.DemiBold
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
