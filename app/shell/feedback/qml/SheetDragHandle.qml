import QtQuick
import Halvo

// The drag handle at the top of a bottom sheet: a small rounded bar in the border colour.
Item {
    id: root

    property real barWidth: 32
    property real barHeight: 4
    property real topMargin: 22
    property real bottomMargin: 22

    implicitHeight: topMargin + barHeight + bottomMargin

    Rectangle {
        objectName: "dragHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.topMargin
        width: root.barWidth
        height: root.barHeight
        radius: root.barHeight / 2
        color: Theme.colors.border
    }
}
