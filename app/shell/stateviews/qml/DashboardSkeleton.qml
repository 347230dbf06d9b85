pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// A placeholder of a dashboard while it loads: a heading, a grid of statistic tiles (4 columns
// when `wide`, else 2) and two blocks, in a column that scrolls.
//
//     DashboardSkeleton { anchors.fill: parent; wide: width > 720 }
Flickable {
    id: root

    property bool wide: false
    property int tileCount: 4
    // The height of a tile (at the user's text scale, which the desktop leaves at 1).
    readonly property real tileHeight: 118
    readonly property real sidePadding: wide ? 28 : 14
    readonly property int columns: wide ? 4 : 2

    objectName: "DashboardSkeleton"
    contentWidth: width
    contentHeight: column.implicitHeight + 24 + 40
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column

        x: root.sidePadding
        y: 24
        width: root.width - 2 * root.sidePadding
        spacing: 20

        Row {
            spacing: 16

            SkeletonBox {
                width: 64
                height: 64
                radius: 20
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                SkeletonBox {
                    width: 110
                    height: 14
                }
                SkeletonBox {
                    width: 180
                    height: 20
                }
            }
        }

        Grid {
            id: grid

            columns: root.columns
            spacing: 10

            Repeater {
                model: root.tileCount

                delegate: StatTileSkeleton {
                    width: (column.width - (root.columns - 1) * grid.spacing) / root.columns
                    height: root.tileHeight
                }
            }
        }

        SkeletonBox {
            width: parent.width
            height: 180
            radius: 14
        }
        SkeletonBox {
            width: parent.width
            height: 180
            radius: 14
        }
    }
}
