pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The "Filter" tab: the account status chips and the grid of verification statuses.
Flickable {
    id: tab

    required property LabFilterState filter

    contentWidth: width
    contentHeight: content.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
    }

    ColumnLayout {
        id: content

        x: 20
        y: 20
        width: tab.width - 40
        spacing: 14

        LabFilterSection {
            Layout.fillWidth: true
            title: qsTr("Account Status")
            icon: "user-check"
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: tab.filter.accountChoices

                delegate: AbstractButton {
                    id: chip

                    required property labFilterChoice modelData

                    objectName: "accountChip:" + modelData.value
                    checkable: false
                    hoverEnabled: true
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 8
                    bottomPadding: 8
                    onClicked: tab.filter.toggleAccountChoice(modelData.value)

                    background: Rectangle {
                        radius: height / 2
                        color: chip.modelData.selected ? Qt.alpha(Theme.colors.accent, 0.15)
                                                       : chip.hovered ? Theme.colors.hover : "transparent"
                        border.width: 1
                        border.color: chip.modelData.selected ? Theme.colors.accent : Theme.colors.border
                    }
                    contentItem: RowLayout {
                        spacing: 6

                        AppIcon {
                            visible: chip.modelData.selected
                            iconData: Icons.lucide("check")
                            color: Theme.colors.accent
                            size: 14
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: chip.modelData.label
                            color: chip.modelData.selected ? Theme.text.accent : Theme.colors.textPrimary
                            font.pixelSize: 13
                            font.weight: chip.modelData.selected ? Font.DemiBold : Font.Normal
                        }
                    }
                }
            }
        }

        Item {
            implicitHeight: 6
        }
        LabFilterSection {
            Layout.fillWidth: true
            title: qsTr("Verification Status")
            icon: "shield-check"
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 8
            rowSpacing: 8

            Repeater {
                model: tab.filter.statusCells

                delegate: AbstractButton {
                    id: cell

                    required property labStatusCell modelData

                    objectName: "statusCell:" + modelData.code
                    // Two equal columns; each cell 2.5 times as wide as high.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    Layout.preferredHeight: width / 2.5
                    hoverEnabled: true
                    padding: 8
                    onClicked: tab.filter.selectStatus(modelData.code)

                    background: Rectangle {
                        radius: 10
                        color: cell.modelData.selected ? Qt.alpha(cell.modelData.color, 0.12)
                                                       : cell.hovered ? Theme.colors.hover : Theme.colors.card
                        border.width: cell.modelData.selected ? 1.5 : 1
                        border.color: cell.modelData.selected ? cell.modelData.color : Theme.colors.border
                    }
                    contentItem: RowLayout {
                        spacing: 8

                        Rectangle {
                            implicitWidth: 28
                            implicitHeight: 28
                            radius: 7
                            color: Qt.alpha(cell.modelData.color, 0.15)

                            AppIcon {
                                anchors.centerIn: parent
                                iconData: cell.modelData.icon
                                color: cell.modelData.color
                                size: 15
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: cell.modelData.label
                            color: cell.modelData.selected ? Theme.current.textShade(cell.modelData.color) : Theme.colors.textPrimary
                            font.pixelSize: 12
                            font.weight: cell.modelData.selected ? Font.DemiBold : Font.Normal
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        AppIcon {
                            visible: cell.modelData.selected
                            iconData: Icons.lucide("check-circle")
                            color: cell.modelData.color
                            size: 16
                        }
                    }
                }
            }
        }
    }
}
