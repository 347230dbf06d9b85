pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The controls of a bar (the app bar's actions, a list screen's controls after its search) in a
// row and, when the bar is short of room for them, a "More" button whose menu holds the ones that
// do not fit, named, in their order (BarOverflow decides which). Escape closes the menu; an entry
// chosen closes it and clicks its control. The bar owns its controls' visibility.
//
//     BarControls {
//         room: bar.width - 160            // what the controls and the More button may take
//         AppTextButton { text: qsTr("Bulk Mapping"); BarOverflow.inMenu: !tests.wide }
//         AppBarRefreshButton { onClicked: tests.reload() }
//     }
RowLayout {
    id: bar

    property alias room: overflow.room
    // The More button's object name; its menu's is that and "Menu", an entry's that and
    // "Entry:" and its control's name.
    property string moreName: "barMore"
    default property alias controls: row.data

    spacing: 0

    RowLayout {
        id: row

        spacing: bar.spacing
    }
    ToolButton {
        id: more

        objectName: bar.moreName
        visible: overflow.hasMenu
        focusPolicy: Qt.TabFocus
        ToolTip.visible: hovered
        ToolTip.text: qsTr("More")
        Accessible.name: qsTr("More")
        onClicked: menu.open()

        contentItem: AppIcon {
            iconData: Icons.lucide("more-vertical")
            color: Theme.colors.textPrimary
            size: 20
        }

        AccountMenu {
            id: menu

            objectName: bar.moreName + "Menu"
            x: more.width - width
            y: more.height

            Instantiator {
                model: overflow.entries

                delegate: MenuItem {
                    id: entry

                    required property barMenuEntry modelData

                    objectName: bar.moreName + "Entry:" + modelData.name
                    text: modelData.label
                    enabled: modelData.enabled
                    leftPadding: 16
                    rightPadding: 16
                    font: Theme.current.font("bodyLarge")
                    // Closed first: what the control does may remake the entries.
                    onTriggered: {
                        menu.close();
                        overflow.trigger(entry.modelData.index);
                    }
                }

                onObjectAdded: (index, object) => menu.insertItem(index, object)
                onObjectRemoved: (index, object) => menu.removeItem(object)
            }
        }
    }

    BarOverflow {
        id: overflow

        row: row
        spacing: row.spacing
        moreWidth: more.implicitWidth
    }
}
