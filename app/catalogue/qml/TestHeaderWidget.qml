pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The head of the single test page: the test's icon on a gradient tile, its title (the lab's name
// of it, with the catalogue name under it), the chips, the edit action for a mapped test, and
// one price pill per mapped service type.
Item {
    id: root

    property testHeader model

    signal editRequested

    implicitHeight: column.implicitHeight + 2 * model.margin

    ColumnLayout {
        id: column

        x: root.model.margin
        y: root.model.margin
        width: root.width - 2 * root.model.margin
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            DiagonalGradient {
                Layout.alignment: Qt.AlignTop
                implicitWidth: root.model.tileSize
                implicitHeight: root.model.tileSize
                radius: 16
                begin: Theme.colors.primary
                end: Theme.colors.secondary

                AppIcon {
                    anchors.centerIn: parent
                    iconData: root.model.icon
                    color: "white"
                    size: root.model.iconSize
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Label {
                    objectName: "testTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.model.title
                    color: Theme.colors.textPrimary
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "testMappedFrom"
                    Layout.fillWidth: true
                    visible: root.model.mappedFrom.length > 0
                    textFormat: Text.PlainText
                    text: root.model.mappedFrom
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6

                    Repeater {
                        model: root.model.chips

                        delegate: Rectangle {
                            id: chip

                            required property labTestTag modelData

                            objectName: "testChip:" + modelData.label
                            implicitWidth: chipRow.implicitWidth + 14
                            implicitHeight: 24
                            radius: 12
                            color: Qt.alpha(modelData.color, 0.12)

                            RowLayout {
                                id: chipRow

                                anchors.centerIn: parent
                                spacing: 5

                                Rectangle {
                                    implicitWidth: 6
                                    implicitHeight: 6
                                    radius: 3
                                    color: chip.modelData.color
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    text: chip.modelData.label
                                    color: Theme.current.textShade(chip.modelData.color)
                                    font.pixelSize: 11
                                    font.weight: Font.DemiBold
                                }
                            }
                        }
                    }
                }
            }

            AppIconButton {
                objectName: "testEditMapping"
                Layout.alignment: Qt.AlignTop
                visible: root.model.showsEdit
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Edit Mapping")
                onClicked: root.editRequested()

                background: Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 10
                    color: Qt.alpha(Theme.colors.primary, 0.1)
                }
                contentItem: AppIcon {
                    iconData: Icons.lucide("notebook-pen")
                    color: Theme.colors.primary
                    size: 20
                }
            }
        }

        Flow {
            Layout.fillWidth: true
            visible: root.model.pills.length > 0
            spacing: 8

            Repeater {
                model: root.model.pills

                delegate: Rectangle {
                    id: pill

                    required property labTestServiceTag modelData

                    objectName: "testPricePill:" + modelData.label
                    implicitWidth: pillRow.implicitWidth + 12
                    implicitHeight: 32
                    radius: 16
                    color: Qt.alpha(modelData.color, 0.08)
                    border.width: 1
                    border.color: Qt.alpha(modelData.color, 0.3)

                    RowLayout {
                        id: pillRow

                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            iconData: pill.modelData.icon
                            color: pill.modelData.color
                            size: 14
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: pill.modelData.label
                            color: Theme.current.textShade(pill.modelData.color)
                            font.pixelSize: 12
                            font.weight: Font.Medium
                        }
                        Rectangle {
                            implicitWidth: price.implicitWidth + 12
                            implicitHeight: 22
                            radius: 11
                            // The colour's shade that white reads on.
                            color: Theme.current.readable(pill.modelData.color, "white")

                            Label {
                                id: price

                                objectName: "testPricePillPrice"
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: pill.modelData.price
                                color: "white"
                                font.pixelSize: 12
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }
    }
}
