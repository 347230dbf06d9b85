pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Above the labs: their count in a pill, and the quick sort with its menu.
RowLayout {
    id: bar

    required property LabsScreenState screen

    spacing: 12

    Rectangle {
        visible: bar.screen.counted
        implicitWidth: count.implicitWidth + 24
        implicitHeight: count.implicitHeight + 10
        radius: height / 2
        color: Qt.alpha(Theme.colors.primary, 0.1)

        Label {
            id: count

            objectName: "labsCount"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: bar.screen.countText
            color: Theme.text.primary
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
    Item {
        Layout.fillWidth: true
    }
    Button {
        id: quickSort

        objectName: "labsQuickSort"
        flat: true
        text: bar.screen.quickSortLabel
        icon.width: 0
        onClicked: sortMenu.open()

        contentItem: RowLayout {
            spacing: 6

            AppIcon {
                iconData: Icons.lucide("list-ordered")
                color: Theme.text.textSecondary
                size: 16
            }
            Label {
                textFormat: Text.PlainText
                text: quickSort.text
                color: Theme.colors.textPrimary
                font.pixelSize: 13
            }
            AppIcon {
                iconData: Icons.lucide("chevron-down")
                color: Theme.text.textSecondary
                size: 14
            }
        }

        Menu {
            id: sortMenu

            objectName: "labsQuickSortMenu"
            y: quickSort.height

            // The entries are the menu's own; a choice closes it before the choices are made
            // anew.
            Instantiator {
                model: bar.screen.quickSortChoices

                delegate: MenuItem {
                    required property filterChoice modelData

                    objectName: "quickSort:" + modelData.value
                    text: modelData.label
                    checkable: true
                    checked: modelData.selected
                    onTriggered: {
                        sortMenu.close();
                        bar.screen.chooseQuickSort(modelData.value);
                    }
                }

                onObjectAdded: (index, object) => sortMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => sortMenu.removeItem(object)
            }
        }
    }
}
