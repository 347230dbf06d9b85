import QtQuick
import Halvo

// A thin line across the money card, centred in its height.
Item {
    implicitHeight: 16

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: Theme.colors.divider
    }
}
