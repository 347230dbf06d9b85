pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// Placeholder cards while the first page loads: a column on a phone, a grid wider; they do not
// scroll.
Item {
    id: area

    property int count: 5
    property int columns: 1
    property real cellAspect: 0

    clip: true

    Grid {
        id: grid

        readonly property real cellWidth: (area.width - (area.columns - 1) * spacing) / Math.max(1, area.columns)

        width: area.width
        columns: area.columns
        spacing: 16

        Repeater {
            model: area.count

            delegate: LabCardSkeleton {
                width: grid.cellWidth
                height: area.cellAspect > 0 ? grid.cellWidth / area.cellAspect : implicitHeight
            }
        }
    }
}
