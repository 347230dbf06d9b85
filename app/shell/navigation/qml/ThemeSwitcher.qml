pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The bar's theme switcher: a light-grey circle with the icon of the theme in force, and a menu
// of the three choices below it.
AppIconButton {
    id: button

    objectName: "themeSwitcher"
    Accessible.name: qsTr("Theme")
    onClicked: menu.open()

    ThemeSwitcherState {
        id: switcher
    }

    contentItem: Item {
        implicitWidth: 32
        implicitHeight: 32

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#E0E0E0"

            AppIcon {
                objectName: switcher.showsDarkIcon ? "themeSwitcherDark" : "themeSwitcherLight"
                anchors.centerIn: parent
                iconData: switcher.icon
                color: "black"
                size: 18
            }
        }
    }

    AccountMenu {
        id: menu

        objectName: "themeSwitcherMenu"
        y: button.height

        Instantiator {
            model: switcher.entries

            delegate: AccountMenuItem {
                required property accountMenuEntry modelData

                entry: modelData
                // Closed first: a theme's choice remakes the entries, this one with them.
                onTriggered: {
                    menu.close();
                    switcher.choose(modelData.value);
                }
            }

            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
