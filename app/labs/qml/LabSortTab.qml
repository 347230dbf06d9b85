pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The "Sort" tab: the sort field rows, the ascending/descending toggle and the sort summary.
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
            title: qsTr("Sort By")
            icon: "list-ordered"
        }
        // A positioner, not a layout: the rows are made anew on every choice, and a layout could
        // leave the new ones unplaced until something else moved.
        Column {
            id: sortFields

            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: tab.filter.sortFieldChoices

                delegate: AbstractButton {
                    id: row

                    required property labFilterChoice modelData

                    objectName: "sortField:" + modelData.value
                    width: sortFields.width
                    hoverEnabled: true
                    padding: 12
                    onClicked: tab.filter.selectSortField(modelData.value)

                    background: Rectangle {
                        radius: 10
                        color: row.modelData.selected ? Qt.alpha(Theme.colors.accent, 0.08)
                                                      : row.hovered ? Theme.colors.hover : "transparent"
                        border.width: 1
                        border.color: row.modelData.selected ? Qt.alpha(Theme.colors.accent, 0.5) : Theme.colors.border
                    }
                    contentItem: RowLayout {
                        spacing: 10

                        Rectangle {
                            implicitWidth: 18
                            implicitHeight: 18
                            radius: 9
                            color: "transparent"
                            border.width: 2
                            border.color: row.modelData.selected ? Theme.colors.accent : Theme.colors.textSecondary

                            Rectangle {
                                anchors.centerIn: parent
                                width: 8
                                height: 8
                                radius: 4
                                visible: row.modelData.selected
                                color: Theme.colors.accent
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: row.modelData.label
                            color: row.modelData.selected ? Theme.colors.textPrimary : Theme.colors.textSecondary
                            font.pixelSize: 14
                            font.weight: row.modelData.selected ? Font.DemiBold : Font.Normal
                        }
                        AppIcon {
                            visible: row.modelData.selected
                            iconData: row.modelData.icon
                            color: Theme.colors.accent
                            size: 16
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
            title: qsTr("Sort Order")
            icon: "arrow-up"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                model: tab.filter.sortOrderChoices

                delegate: AbstractButton {
                    id: part

                    required property labFilterChoice modelData
                    required property int index

                    objectName: "sortOrder:" + modelData.value
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    hoverEnabled: true
                    onClicked: tab.filter.selectSortOrder(modelData.value)

                    background: Rectangle {
                        radius: 10
                        color: part.modelData.selected ? Theme.colors.accent
                                                       : part.hovered ? Theme.colors.hover : Theme.colors.card
                        border.width: 1
                        border.color: part.modelData.selected ? Theme.colors.accent : Theme.colors.border
                    }
                    contentItem: RowLayout {
                        spacing: 6

                        Item {
                            Layout.fillWidth: true
                        }
                        AppIcon {
                            iconData: part.modelData.icon
                            color: part.modelData.selected ? "white" : Theme.colors.textSecondary
                            size: 16
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: part.modelData.label
                            color: part.modelData.selected ? "white" : Theme.colors.textPrimary
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 8

            AppIcon {
                iconData: tab.filter.sortSummaryIcon
                color: Theme.colors.textSecondary
                size: 14
            }
            Text {
                objectName: "sortSummary"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: tab.filter.sortSummary
                color: Theme.colors.textSecondary
                font.pixelSize: 13
            }
        }
    }
}
