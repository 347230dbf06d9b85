pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The search field (its clear button while it holds text), the quick mapping menu and the filter
// button with its badge.
RowLayout {
    id: bar

    required property LabTestsScreenState screen

    spacing: 12

    ListSearchField {
        objectName: "labTestSearch"
        screen: bar.screen
        clearName: "labTestSearchClear"
        placeholderText: bar.screen.searchHint
    }

    AbstractButton {
        id: quick

        objectName: "labTestQuickMapping"
        Layout.preferredHeight: 48
        Layout.minimumWidth: 48
        hoverEnabled: true
        leftPadding: 12
        rightPadding: 10
        ToolTip.visible: hovered
        ToolTip.text: qsTr("Filter by mapping status")
        onClicked: quickMenu.open()

        background: Rectangle {
            radius: 12
            color: bar.screen.quickTinted ? Qt.alpha(bar.screen.quickColor, 0.1) : Theme.colors.card
            border.width: 1
            border.color: bar.screen.quickTinted ? bar.screen.quickColor : Theme.colors.border
        }
        contentItem: RowLayout {
            spacing: 6

            AppIcon {
                iconData: Icons.lucide("tag")
                color: bar.screen.quickColor
                size: 18
            }
            Label {
                objectName: "labTestQuickLabel"
                visible: bar.screen.wide
                textFormat: Text.PlainText
                text: bar.screen.quickLabel
                color: Theme.current.textShade(bar.screen.quickColor)
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            AppIcon {
                iconData: Icons.lucide("chevron-down")
                color: Theme.colors.textSecondary
                size: 14
            }
        }

        Menu {
            id: quickMenu

            objectName: "labTestQuickMenu"
            y: quick.height

            // The entries are the menu's own; a choice closes it before the choices are made anew.
            Instantiator {
                model: bar.screen.quickChoices

                delegate: MenuItem {
                    id: entry

                    required property labTestChoice modelData

                    objectName: "quickMapping:" + modelData.value
                    text: modelData.label
                    highlighted: modelData.selected
                    onTriggered: {
                        quickMenu.close();
                        bar.screen.chooseQuickMapping(modelData.value);
                    }

                    contentItem: RowLayout {
                        spacing: 10

                        AppIcon {
                            iconData: entry.modelData.icon
                            color: entry.modelData.color
                            size: 16
                        }
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: entry.modelData.label
                            color: entry.modelData.selected ? Theme.current.textShade(entry.modelData.color) : Theme.colors.textPrimary
                            font.weight: entry.modelData.selected ? Font.DemiBold : Font.Normal
                        }
                    }
                }

                onObjectAdded: (index, object) => quickMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => quickMenu.removeItem(object)
            }
        }
    }

    AbstractButton {
        id: filter

        objectName: "labTestFilterButton"
        Layout.preferredHeight: 48
        Layout.minimumWidth: 48
        hoverEnabled: true
        leftPadding: 14
        rightPadding: 14
        onClicked: bar.screen.openFilterModal()

        background: Rectangle {
            radius: 12
            color: filter.hovered ? Qt.tint(Theme.colors.card, Qt.alpha(Theme.colors.primary, 0.06)) : Theme.colors.card
            border.width: 1
            border.color: Theme.colors.border
        }
        contentItem: RowLayout {
            spacing: 8

            AppIcon {
                Layout.alignment: Qt.AlignVCenter
                iconData: Icons.lucide("filter")
                color: Theme.colors.textPrimary
                size: 18
            }
            Label {
                visible: bar.screen.wide
                text: qsTr("Filter")
                color: Theme.colors.textPrimary
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }

        Rectangle {
            objectName: "labTestFilterBadge"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: -6
            anchors.rightMargin: -6
            width: 18
            height: 18
            radius: 9
            visible: bar.screen.appliedFilterCount > 0
            color: Theme.colors.error

            Text {
                objectName: "labTestFilterCount"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: bar.screen.appliedFilterCount
                color: "white"
                font.pixelSize: 10
                font.weight: Font.Bold
            }
        }
    }
}
