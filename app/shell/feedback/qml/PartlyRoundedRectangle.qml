import QtQuick

// A rectangle with the two corners of one side rounded and the others square (a side panel's
// left edge, a bottom sheet's top edge): a rounded rectangle clipped on its square side.
Item {
    id: root

    // The side whose corners are rounded: Qt.TopEdge, Qt.LeftEdge, Qt.RightEdge or Qt.BottomEdge.
    property int roundedEdge: Qt.TopEdge
    property real radius: 24
    property color color: "white"

    clip: true

    Rectangle {
        x: root.roundedEdge === Qt.RightEdge ? -root.radius : 0
        y: root.roundedEdge === Qt.BottomEdge ? -root.radius : 0
        width: root.width + (root.roundedEdge === Qt.LeftEdge || root.roundedEdge === Qt.RightEdge ? root.radius : 0)
        height: root.height + (root.roundedEdge === Qt.TopEdge || root.roundedEdge === Qt.BottomEdge ? root.radius : 0)
        radius: root.radius
        color: root.color
    }
}
