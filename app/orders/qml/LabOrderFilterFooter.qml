pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The footer of the order filter panel: the box of removable chips while anything changed, and
// "Reset All", "Cancel" and "Apply".
Rectangle {
    id: footer

    required property LabOrderFilterState filter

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
            objectName: "orderFilterSummary"
            Layout.fillWidth: true
            Layout.maximumHeight: 120
            visible: footer.filter.hasChanges
            implicitHeight: chips.implicitHeight + 16
            radius: 10
            clip: true
            color: Qt.alpha(Theme.colors.accent, 0.06)
            border.width: 1
            border.color: Qt.alpha(Theme.colors.accent, 0.25)

            Flow {
                id: chips

                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                Repeater {
                    model: footer.filter.summaryChips

                    delegate: Rectangle {
                        id: chip

                        required property labOrderFilterChoice modelData

                        implicitWidth: chipRow.implicitWidth + 20
                        implicitHeight: 28
                        radius: 14
                        color: Qt.alpha(modelData.color, 0.12)
                        border.width: 1
                        border.color: Qt.alpha(modelData.color, 0.4)

                        RowLayout {
                            id: chipRow

                            anchors.centerIn: parent
                            spacing: 4

                            Text {
                                textFormat: Text.PlainText
                                text: chip.modelData.label
                                color: Theme.current.textShade(chip.modelData.color)
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                            AbstractButton {
                                objectName: "removeOrderChip:" + chip.modelData.value
                                implicitWidth: 16
                                implicitHeight: 16
                                onClicked: footer.filter.removeSummaryChip(chip.modelData.value)

                                contentItem: AppIcon {
                                    iconData: chip.modelData.icon
                                    color: chip.modelData.color
                                    size: 12
                                }
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppTextButton {
                objectName: "orderFilterReset"
                text: qsTr("Reset All")
                textColor: Theme.colors.error
                onClicked: footer.filter._resetFilters()
            }
            Item {
                Layout.fillWidth: true
            }
            AppIconTextButton {
                objectName: "orderFilterCancel"
                iconData: Icons.lucide("x")
                text: qsTr("Cancel")
                textColor: Theme.colors.textPrimary
                borderColor: Theme.colors.border
                leftPadding: 14
                rightPadding: 16
                onClicked: footer.Navigator.pop()
            }
            AppIconTextButton {
                objectName: "orderFilterApply"
                iconData: Icons.lucide("check")
                text: qsTr("Apply")
                textColor: Theme.dark ? "black" : "white"
                fillColor: Theme.colors.accent
                leftPadding: 14
                rightPadding: 16
                onClicked: footer.Navigator.pop(footer.filter.applyValue())
            }
        }
    }
}
