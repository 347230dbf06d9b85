pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The side drawer of narrow pages: the fixed destinations, the current one marked.
Drawer {
    id: drawer

    width: 280

    NavigationDrawerState {
        id: navigation

        onActiveRouteChanged: drawer.close()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4

        Label {
            Layout.bottomMargin: 12
            text: qsTr("Halvo")
            font.pixelSize: 22
            font.bold: true
        }
        Repeater {
            model: navigation.items

            delegate: ItemDelegate {
                required property navDestination modelData

                Layout.fillWidth: true
                text: modelData.label
                highlighted: modelData.route === navigation.activeRoute
                onClicked: navigation.open(modelData.route)
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
