import QtQuick
import Halvo

// The card of a skeleton: a rounded rectangle with a faint border holding its boxes in a column,
// with margins around it.
Item {
    id: root

    property color color: Theme.colors.surface
    property real radius: 12
    property real horizontalMargin: 0
    property real topMargin: 0
    property real bottomMargin: 0
    property real padding: 14
    property real spacing: 10
    default property alias content: column.data

    implicitHeight: topMargin + card.height + bottomMargin

    Rectangle {
        id: card

        objectName: "skeletonCard"
        x: root.horizontalMargin
        y: root.topMargin
        width: root.width - 2 * root.horizontalMargin
        height: column.implicitHeight + 2 * root.padding
        radius: root.radius
        color: root.color
        border.width: 1
        border.color: Qt.alpha(Theme.colors.border, 0.2)

        Column {
            id: column

            x: root.padding
            y: root.padding
            width: card.width - 2 * root.padding
            spacing: root.spacing
        }
    }
}
