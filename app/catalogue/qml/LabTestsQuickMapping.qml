pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The quick mapping menu of the catalogue's bar: the chosen mapping status on a button tinted in
// its colour, and the choices in a menu.
AbstractButton {
    id: quick

    required property LabTestsScreenState screen

    objectName: "labTestQuickMapping"
    Layout.preferredHeight: 48
    Layout.minimumWidth: 48
    hoverEnabled: true
    leftPadding: 12
    rightPadding: 10
    ToolTip.visible: hovered
    ToolTip.text: qsTr("Filter by mapping status")
    Accessible.name: ToolTip.text
    onClicked: quickMenu.open()

    background: Rectangle {
        radius: 12
        color: quick.screen.quickTinted ? Qt.alpha(quick.screen.quickColor, 0.1) : Theme.colors.card
        border.width: 1
        border.color: quick.screen.quickTinted ? quick.screen.quickColor : Theme.colors.border
    }
    contentItem: RowLayout {
        spacing: 6

        AppIcon {
            iconData: Icons.lucide("tag")
            color: quick.screen.quickColor
            size: 18
        }
        Label {
            objectName: "labTestQuickLabel"
            visible: quick.screen.wide
            textFormat: Text.PlainText
            text: quick.screen.quickLabel
            color: Theme.current.textShade(quick.screen.quickColor)
            font.pixelSize: 14
            font.weight: Font.Medium
        }
        AppIcon {
            iconData: Icons.lucide("chevron-down")
            color: Theme.text.textSecondary
            size: 14
        }
    }

    Menu {
        id: quickMenu

        objectName: "labTestQuickMenu"
        y: quick.height

        // The entries are the menu's own; a choice closes it before the choices are made anew.
        Instantiator {
            model: quick.screen.quickChoices

            delegate: MenuItem {
                id: entry

                required property filterChoice modelData

                objectName: "quickMapping:" + modelData.value
                text: modelData.label
                highlighted: modelData.selected
                onTriggered: {
                    quickMenu.close();
                    quick.screen.chooseQuickMapping(modelData.value);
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
