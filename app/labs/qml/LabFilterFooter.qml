pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The footer of the lab filter panel: the removable summary of what changed, and "Reset All",
// "Cancel" and "Apply".
Rectangle {
    id: footer

    required property LabFilterState filter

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
            objectName: "labFilterSummary"
            Layout.fillWidth: true
            visible: footer.filter.hasChanges && footer.filter.summaryChips.length > 0
            implicitHeight: chips.implicitHeight + 16
            radius: 10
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

                        required property labSummaryChip modelData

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
                                text: chip.modelData.text
                                color: Theme.current.textShade(chip.modelData.color)
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                            AbstractButton {
                                objectName: "removeChip:" + chip.modelData.kind
                                implicitWidth: 16
                                implicitHeight: 16
                                onClicked: footer.filter.removeSummaryChip(chip.modelData.kind)

                                contentItem: AppIcon {
                                    iconData: Icons.lucide("x")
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
                objectName: "labFilterReset"
                text: qsTr("Reset All")
                textColor: Theme.colors.error
                onClicked: footer.filter.resetFilters()
            }
            Item {
                Layout.fillWidth: true
            }
            AppIconTextButton {
                objectName: "labFilterCancel"
                iconData: Icons.lucide("x")
                text: qsTr("Cancel")
                textColor: Theme.colors.textPrimary
                borderColor: Theme.colors.border
                leftPadding: 14
                rightPadding: 16
                onClicked: footer.Navigator.pop()
            }
            AppIconTextButton {
                objectName: "labFilterApply"
                iconData: Icons.lucide("check")
                text: qsTr("Apply")
                textColor: "white"
                fillColor: Theme.colors.accent
                leftPadding: 14
                rightPadding: 16
                onClicked: footer.Navigator.pop(footer.filter.values())
            }
        }
    }
}
