pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// The footer of the test filter panel: the removable chips of what changed, and "Reset All",
// "Cancel" and "Apply".
Rectangle {
    id: footer

    required property LabTestFilterState filter

    implicitHeight: column.implicitHeight + 32
    color: Theme.colors.surface

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.colors.border
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        Rectangle {
            objectName: "labTestFilterChips"
            Layout.fillWidth: true
            visible: footer.filter.hasChanges && footer.filter.chips.length > 0
            implicitHeight: chips.implicitHeight + 16
            radius: 10
            color: Qt.alpha(Theme.colors.primary, 0.06)
            border.width: 1
            border.color: Qt.alpha(Theme.colors.primary, 0.25)

            Flow {
                id: chips

                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                Repeater {
                    model: footer.filter.chips

                    delegate: LabTestChipView {
                        required property labTestChip modelData

                        chip: modelData
                        onRemoved: footer.filter.removeChip(modelData.kind, modelData.value)
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppTextButton {
                objectName: "labTestFilterReset"
                text: qsTr("Reset All")
                textColor: Theme.colors.error
                onClicked: footer.filter.resetFilters()
            }
            Item {
                Layout.fillWidth: true
            }
            AppIconTextButton {
                objectName: "labTestFilterCancel"
                iconData: Icons.lucide("x")
                text: qsTr("Cancel")
                textColor: Theme.colors.textPrimary
                borderColor: Theme.colors.border
                leftPadding: 14
                rightPadding: 16
                onClicked: footer.Navigator.pop()
            }
            AppIconTextButton {
                objectName: "labTestFilterApply"
                iconData: Icons.lucide("check")
                text: qsTr("Apply")
                textColor: "white"
                fillColor: Theme.colors.primary
                leftPadding: 14
                rightPadding: 16
                onClicked: footer.Navigator.pop(footer.filter.values())
            }
        }
    }
}
