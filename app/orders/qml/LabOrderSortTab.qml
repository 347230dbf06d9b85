pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The "Sort" tab: one row per sort field, the two-part sort order and the line naming both.
Flickable {
    id: tab

    required property LabOrderFilterState filter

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
        spacing: 12

        LabOrderFilterSection {
            title: qsTr("Sort By")
            iconData: Icons.lucideGlyph(0xE37D)
        }
        Repeater {
            model: tab.filter.sortFieldRows

            delegate: AbstractButton {
                id: row

                required property labOrderFilterChoice modelData

                objectName: "orderSortField:" + modelData.value
                Layout.fillWidth: true
                hoverEnabled: true
                padding: 12
                onClicked: tab.filter.selectSortField(modelData.value)

                background: Rectangle {
                    radius: 10
                    color: row.modelData.chosen ? Qt.alpha(Theme.colors.accent, 0.08) : row.hovered ? Theme.colors.hover : "transparent"
                    border.width: 1
                    border.color: row.modelData.chosen ? Qt.alpha(Theme.colors.accent, 0.5) : Theme.colors.border
                }
                contentItem: RowLayout {
                    spacing: 10

                    Text {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: row.modelData.label
                        color: row.modelData.chosen ? Theme.colors.textPrimary : Theme.colors.textSecondary
                        font.pixelSize: 14
                        font.weight: row.modelData.chosen ? Font.DemiBold : Font.Normal
                    }
                    AppIcon {
                        visible: row.modelData.chosen
                        iconData: row.modelData.icon
                        color: Theme.colors.accent
                        size: 16
                    }
                }
            }
        }
        LabOrderFilterSection {
            title: qsTr("Sort Order")
            iconData: Icons.lucideGlyph(0xE046)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: tab.filter.sortOrderParts

                delegate: AbstractButton {
                    id: part

                    required property labOrderFilterChoice modelData

                    objectName: "orderSortOrder:" + modelData.value
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    hoverEnabled: true
                    onClicked: tab.filter.selectSortOrder(modelData.value)

                    background: Rectangle {
                        radius: 10
                        color: part.modelData.chosen ? Qt.alpha(Theme.colors.accent, 0.15) : part.hovered ? Theme.colors.hover : Theme.colors.card
                        border.width: 1
                        border.color: part.modelData.chosen ? Theme.colors.accent : Theme.colors.border
                    }
                    contentItem: RowLayout {
                        spacing: 6

                        Item {
                            Layout.fillWidth: true
                        }
                        AppIcon {
                            iconData: part.modelData.icon
                            color: part.modelData.chosen ? Theme.colors.accent : Theme.colors.textSecondary
                            size: 16
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: part.modelData.label
                            color: part.modelData.chosen ? Theme.text.accent : Theme.colors.textPrimary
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
                iconData: tab.filter.sortLineIcon
                color: Theme.colors.textSecondary
                size: 14
            }
            Text {
                objectName: "orderSortLine"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: tab.filter.sortLine
                color: Theme.colors.textSecondary
                font.pixelSize: 13
            }
        }
    }
}
