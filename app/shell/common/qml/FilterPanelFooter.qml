pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The footer of a filter panel: the removable chips of what changed, and "Reset All", "Cancel"
// and "Apply".
Rectangle {
    id: footer

    required property FilterPanelState filter
    property string name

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
            objectName: footer.name + "Summary"
            Layout.fillWidth: true
            visible: footer.filter.hasChanges && footer.filter.chips.length > 0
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
                    model: footer.filter.chips

                    delegate: Rectangle {
                        id: chip

                        required property filterChoice modelData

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

                            AppText {
                                textFormat: Text.PlainText
                                text: chip.modelData.label
                                color: Theme.current.textShade(chip.modelData.color)
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                            }
                            AbstractButton {
                                objectName: "removeChip:" + chip.modelData.value
                                Accessible.name: qsTr("Remove %1").arg(chip.modelData.label)
                                implicitWidth: 16
                                implicitHeight: 16
                                onClicked: footer.filter.removeChip(chip.modelData.value)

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
                objectName: footer.name + "Reset"
                text: qsTr("Reset All")
                textColor: Theme.colors.error
                onClicked: footer.filter.resetFilters()
            }
            Item {
                Layout.fillWidth: true
            }
            AppIconTextButton {
                objectName: footer.name + "Cancel"
                iconData: Icons.lucide("x")
                text: qsTr("Cancel")
                textColor: Theme.colors.textPrimary
                borderColor: Theme.colors.border
                leftPadding: 14
                rightPadding: 16
                onClicked: footer.Navigator.pop()
            }
            AppIconTextButton {
                objectName: footer.name + "Apply"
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
