pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// The sort order section: its choices side by side, and the line that says the sort
// ("Sorting by Name (ASC)", named "<summaryName>") under them unless `summaryName` is empty. A
// part is named "<name>:<value>", and is read as a check box with its label, checked when chosen.
ColumnLayout {
    id: order

    required property FilterPanelState filter
    property string section: "sortOrder"
    property string name: section
    property string summaryName: "sortSummary"

    Layout.fillWidth: true
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: order.filter.choices[order.section]

            delegate: ChoiceButton {
                id: part

                required property filterChoice modelData

                objectName: order.name + ":" + modelData.value
                text: modelData.label
                chosen: modelData.selected
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                hoverEnabled: true
                onClicked: order.filter.choose(order.section, modelData.value)

                background: Rectangle {
                    radius: 10
                    color: part.modelData.selected ? Qt.alpha(Theme.colors.accent, 0.15) : part.hovered ? Theme.colors.hover : Theme.colors.card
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
                        color: part.modelData.selected ? Theme.colors.accent : Theme.text.textSecondary
                        size: 16
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: part.text
                        color: part.modelData.selected ? Theme.text.accent : Theme.colors.textPrimary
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
        visible: order.summaryName.length > 0
        spacing: 8

        AppIcon {
            iconData: order.filter.sortSummaryIcon
            color: Theme.text.textSecondary
            size: 14
        }
        AppText {
            objectName: order.summaryName
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: order.filter.sortSummary
            color: Theme.text.textSecondary
            font.pixelSize: 13
        }
    }
}
