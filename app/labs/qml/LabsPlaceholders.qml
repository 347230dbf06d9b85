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

            // Until the shell's LabCardSkeleton lands: a card of plain bars.
            delegate: Rectangle {
                objectName: "labPlaceholder"
                width: grid.cellWidth
                height: area.cellAspect > 0 ? grid.cellWidth / area.cellAspect : 170
                radius: Theme.components.cardRadius
                color: Theme.colors.card
                border.width: 1
                border.color: Theme.colors.border

                Column {
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12

                    Repeater {
                        model: [0.6, 0.3, 0.9, 0.7, 0.8]

                        delegate: Rectangle {
                            required property real modelData

                            width: parent.width * modelData
                            height: 12
                            radius: 6
                            color: Theme.colors.skeletonBase
                        }
                    }
                }
            }
        }
    }
}
