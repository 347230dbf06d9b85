pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The "Sort" tab of the test filter panel: the sort field, the order, and the summary.
Flickable {
    id: tab

    required property LabTestFilterState filter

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
        spacing: 10

        LabTestFilterHeading {
            Layout.fillWidth: true
            title: qsTr("Sort By")
            icon: Icons.lucide("list-ordered")
        }
        Repeater {
            model: tab.filter.sortFieldChoices

            delegate: LabTestFilterRow {
                required property labTestChoice modelData

                choice: modelData
                radio: true
                onClicked: tab.filter.selectSortField(modelData.value)
            }
        }

        LabTestFilterHeading {
            Layout.fillWidth: true
            Layout.topMargin: 10
            title: qsTr("Sort Order")
            icon: Icons.lucide("arrow-up")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: tab.filter.sortOrderChoices

                delegate: AbstractButton {
                    id: part

                    required property labTestChoice modelData

                    objectName: "sortOrder:" + modelData.value
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    hoverEnabled: true
                    onClicked: tab.filter.selectSortOrder(modelData.value)

                    background: Rectangle {
                        radius: 10
                        color: part.modelData.selected ? Qt.alpha(Theme.colors.primary, 0.12)
                                                       : part.hovered ? Theme.colors.hover : Theme.colors.card
                        border.width: 1
                        border.color: part.modelData.selected ? Theme.colors.primary : Theme.colors.border
                    }
                    contentItem: RowLayout {
                        spacing: 6

                        Item {
                            Layout.fillWidth: true
                        }
                        AppIcon {
                            iconData: part.modelData.icon
                            color: part.modelData.selected ? Theme.colors.primary : Theme.colors.textSecondary
                            size: 16
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: part.modelData.label
                            color: part.modelData.selected ? Theme.text.primary : Theme.text.textSecondary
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

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 6
            implicitHeight: summaryRow.implicitHeight + 20
            radius: 10
            color: Qt.alpha(Theme.colors.primary, 0.06)
            border.width: 1
            border.color: Qt.alpha(Theme.colors.primary, 0.2)

            RowLayout {
                id: summaryRow

                anchors.fill: parent
                anchors.margins: 10
                spacing: 8

                AppIcon {
                    iconData: tab.filter.sortSummaryIcon
                    color: Theme.colors.primary
                    size: 14
                }
                Text {
                    objectName: "labTestSortSummary"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: tab.filter.sortSummary
                    color: Theme.text.primary
                    font.pixelSize: 13
                }
            }
        }
    }
}
