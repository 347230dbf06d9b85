import QtQuick
import Halvo

// A placeholder of the order page while the order loads, in a column that scrolls.
//
//     OrderDetailSkeleton { anchors.fill: parent }
Flickable {
    id: root

    objectName: "OrderDetailSkeleton"
    contentWidth: width
    contentHeight: column.implicitHeight + 32
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column

        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        SkeletonBox {
            width: parent.width
            height: 120
            radius: 20
        }
        SkeletonBox {
            width: parent.width
            height: 96
            radius: 16
        }
        SkeletonBox {
            width: Math.min(160, parent.width)
            height: 16
        }
        SkeletonBox {
            width: parent.width
            height: 220
            radius: 16
        }
        SkeletonBox {
            width: parent.width
            height: 160
            radius: 16
        }
    }
}
