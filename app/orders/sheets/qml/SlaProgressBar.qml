import QtQuick

// A thin rounded bar filled to `value` (0..1) in `color` over a light track of it.
Rectangle {
    id: bar

    property real value: 0
    property color fill: "grey"

    implicitHeight: 6
    radius: height / 2
    color: Qt.alpha(bar.fill, 0.15)

    Rectangle {
        objectName: "barFill"
        width: parent.width * Math.max(0, Math.min(1, bar.value))
        height: parent.height
        radius: parent.radius
        color: bar.fill
    }
}
