import QtQuick
import Halvo

// A gallery section: its samples flowing in cells `cellWidth` wide (the page's width when
// narrower), in a column that scrolls.
Flickable {
    id: section

    readonly property real cellWidth: Math.min(preferredCellWidth, width - 32)
    property real preferredCellWidth: 380
    default property alias cells: flow.data

    contentWidth: width
    contentHeight: flow.implicitHeight + 32
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Flow {
        id: flow

        x: 16
        y: 16
        width: section.width - 32
        spacing: 16
    }
}
