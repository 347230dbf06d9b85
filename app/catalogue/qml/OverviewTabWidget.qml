pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The catalogue facts of a test: the quick information grid, the clinical details and the
// overview, useful-for and pre-test texts, each in its card.
Item {
    id: root

    property overviewTab model
    property testPalette tones

    Flickable {
        id: scroller

        anchors.fill: parent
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
                id: quickInformation

                Layout.fillWidth: true
                title: qsTr("Quick Information")
                iconData: Icons.lucide("info")

                GridLayout {
                    id: tiles

                    // From the tab's column, whose width its scroller sets, not from the
                    // grid's own, which the layouts set as they arrange it: cells that follow
                    // the grid's width change it in the middle of its arrangement, and Qt
                    // Quick's layouts crash on that when the window is resized.
                    readonly property real cellWidth: (column.width - 2 * quickInformation.inset - (columns - 1) * 12)
                                                      / columns

                    Layout.fillWidth: true
                    columns: root.model.columns
                    columnSpacing: 12
                    rowSpacing: 12

                    Repeater {
                        model: root.model.tiles

                        delegate: InfoTile {
                            required property testFact modelData

                            objectName: "overviewTile:" + modelData.label
                            Layout.fillWidth: true
                            Layout.preferredWidth: tiles.cellWidth
                            Layout.preferredHeight: Math.max(tiles.cellWidth / 3, 52)
                            label: modelData.label
                            value: modelData.value
                            tint: modelData.color
                        }
                    }
                }
            }

            SectionCard {
                objectName: "overviewDetails"
                Layout.fillWidth: true
                visible: root.model.showsDetails
                title: qsTr("Test Details")
                iconData: Icons.lucide("stethoscope")
                tint: root.tones.teal

                Repeater {
                    model: root.model.details

                    delegate: RowLayout {
                        id: detail

                        required property testDetailRow modelData

                        objectName: "overviewDetail:" + modelData.label
                        Layout.fillWidth: true
                        spacing: 8

                        Label {
                            Layout.preferredWidth: 140
                            Layout.alignment: Qt.AlignTop
                            textFormat: Text.PlainText
                            text: detail.modelData.label
                            color: Theme.text.textSecondary
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                        }
                        Label {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            visible: detail.modelData.tags.length === 0
                            textFormat: Text.PlainText
                            text: detail.modelData.value
                            color: Theme.colors.textPrimary
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                        }
                        Flow {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            visible: detail.modelData.tags.length > 0
                            spacing: 6

                            Repeater {
                                model: detail.modelData.tags

                                delegate: LabTestTag {
                                    required property string modelData

                                    label: modelData
                                    tint: root.tones.red
                                }
                            }
                        }
                    }
                }
            }

            OverviewTextCard {
                objectName: "overviewText"
                title: qsTr("Overview")
                iconData: Icons.lucide("file-text")
                text: root.model.overview
            }
            OverviewTextCard {
                objectName: "overviewUsefulFor"
                title: qsTr("Useful For")
                iconData: Icons.lucide("badge-check")
                tint: Theme.colors.secondary
                text: root.model.usefulFor
            }
            OverviewTextCard {
                objectName: "overviewPreTest"
                title: qsTr("Pre-Test Information")
                iconData: Icons.lucide("clipboard-list")
                tint: root.tones.orange
                text: root.model.preTestInfo
            }
        }
    }
}
