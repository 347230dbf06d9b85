pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The total count, "Clear filters" while a mapping, department or service-type filter is set, and
// under the bar one removable chip per such filter.
ColumnLayout {
    id: stats

    required property LabTestsScreenState screen

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Rectangle {
            visible: stats.screen.counted
            implicitWidth: total.implicitWidth + 24
            implicitHeight: total.implicitHeight + 10
            radius: height / 2
            color: Qt.alpha(Theme.colors.primary, 0.1)

            Label {
                id: total

                objectName: "labTestsTotal"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: stats.screen.totalText
                color: Theme.text.primary
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        Item {
            Layout.fillWidth: true
        }
        AppTextButton {
            objectName: "labTestsClearFilters"
            visible: stats.screen.showsClearFilters
            text: qsTr("Clear filters")
            textColor: Theme.colors.error
            onClicked: stats.screen.clearFilters()
        }
    }

    Flow {
        Layout.fillWidth: true
        visible: stats.screen.showsClearFilters
        spacing: 8

        Repeater {
            model: stats.screen.chips

            delegate: LabTestChipView {
                required property labTestChip modelData

                chip: modelData
                onRemoved: stats.screen.removeChip(modelData.kind, modelData.value)
            }
        }
    }
}
