pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The filter and sort panel of the lab users screen: one role and one status on "Filter", the
// sort field and order on "Sort", the summary of the working role and status, "Reset All",
// "Cancel" and "Apply" (which alone hands the values back).
Item {
    id: panel

    required property userFilterSetup setup

    objectName: "UserFilter"
    implicitWidth: 420
    implicitHeight: 640

    UserFilterState {
        id: filter

        setup: panel.setup
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FilterPanelHeader {
            Layout.fillWidth: true
            title: qsTr("Filter Users")
            icon: Icons.lucide("filter")
        }

        TabBar {
            id: tabs

            Layout.fillWidth: true

            TabButton {
                objectName: "userFilterTab0"
                text: qsTr("Filter")
            }
            TabButton {
                objectName: "userFilterTab1"
                text: qsTr("Sort")
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            ScrollView {
                contentWidth: availableWidth
                clip: true

                ColumnLayout {
                    width: parent.width
                    spacing: 4

                    Label {
                        Layout.margins: 16
                        Layout.bottomMargin: 4
                        text: qsTr("Role")
                        font.weight: Font.DemiBold
                        color: Theme.text.primary
                    }
                    Repeater {
                        model: filter.roleRows

                        delegate: UserFilterOption {
                            required property userFilterRow modelData

                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                            Layout.rightMargin: 8
                            row: modelData
                            onPicked: value => filter.toggleRole(value)
                        }
                    }
                    Label {
                        Layout.margins: 16
                        Layout.bottomMargin: 4
                        text: qsTr("Status")
                        font.weight: Font.DemiBold
                        color: Theme.text.secondary
                    }
                    Repeater {
                        model: filter.statusRows

                        delegate: UserFilterOption {
                            required property userFilterRow modelData

                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                            Layout.rightMargin: 8
                            row: modelData
                            onPicked: value => filter.toggleStatus(value)
                        }
                    }
                }
            }

            ScrollView {
                contentWidth: availableWidth
                clip: true

                ColumnLayout {
                    width: parent.width
                    spacing: 4

                    Label {
                        Layout.margins: 16
                        Layout.bottomMargin: 4
                        text: qsTr("Sort By")
                        font.weight: Font.DemiBold
                        color: Theme.text.primary
                    }
                    Repeater {
                        model: filter.sortRows

                        delegate: UserFilterOption {
                            required property userFilterRow modelData

                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                            Layout.rightMargin: 8
                            row: modelData
                            onPicked: value => filter.selectSortField(value)
                        }
                    }
                    Label {
                        Layout.margins: 16
                        Layout.bottomMargin: 4
                        text: qsTr("Sort Order")
                        font.weight: Font.DemiBold
                        color: Theme.text.primary
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        spacing: 8

                        Repeater {
                            model: filter.sortOrderRows

                            delegate: Button {
                                required property userFilterRow modelData

                                objectName: "userSortOrder:" + modelData.value
                                Layout.fillWidth: true
                                text: modelData.label
                                icon.name: ""
                                flat: !modelData.selected
                                highlighted: modelData.selected
                                font.bold: modelData.selected
                                onClicked: filter.selectSortOrder(modelData.value)
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.bottomMargin: 0
            visible: filter.hasChanges
            implicitHeight: Math.max(36, chips.implicitHeight + 16)
            radius: 10
            color: Qt.alpha(Theme.colors.primary, 0.06)

            Flow {
                id: chips

                anchors.fill: parent
                anchors.margins: 8
                spacing: 6

                Repeater {
                    model: filter.summaryChips

                    delegate: Rectangle {
                        id: chip

                        required property userSummaryChip modelData

                        width: chipRow.implicitWidth + 16
                        height: 26
                        radius: 13
                        color: Qt.alpha(modelData.color, 0.12)

                        RowLayout {
                            id: chipRow

                            anchors.centerIn: parent
                            spacing: 4

                            Label {
                                textFormat: Text.PlainText
                                text: chip.modelData.text
                                color: Theme.current.textShade(chip.modelData.color)
                                font.pixelSize: 12
                            }
                            AbstractButton {
                                implicitWidth: 14
                                implicitHeight: 14
                                onClicked: filter.removeSummaryChip(chip.modelData.kind)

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
            Layout.margins: 12
            spacing: 8

            AppTextButton {
                objectName: "userFilterReset"
                text: qsTr("Reset All")
                textColor: Theme.colors.error
                onClicked: filter._resetFilters()
            }
            Item {
                Layout.fillWidth: true
            }
            AppTextButton {
                objectName: "userFilterCancel"
                text: qsTr("Cancel")
                textColor: Theme.colors.textSecondary
                onClicked: Navigator.maybePop()
            }
            Button {
                objectName: "userFilterApply"
                text: qsTr("Apply")
                highlighted: true
                onClicked: Navigator.pop(filter.values())
            }
        }
    }
}
