import QtQuick
import Halvo

// A placeholder of one card of the order list. `wide` widens its side margins.
SkeletonCard {
    id: root

    property bool wide: false

    objectName: "OrderCardSkeleton"
    color: Theme.colors.surface
    radius: 12
    horizontalMargin: wide ? 16 : 12
    topMargin: 6
    bottomMargin: 6

    Item {
        width: parent.width
        height: 20

        SkeletonBox {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(120, parent.width - 80)
            height: 14
        }
        SkeletonBox {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 72
            height: 20
            radius: 10
        }
    }

    Row {
        spacing: 8

        SkeletonBox {
            width: 64
            height: 18
            radius: 9
        }
        SkeletonBox {
            width: 54
            height: 18
            radius: 9
        }
        SkeletonBox {
            width: 46
            height: 18
            radius: 9
        }
    }

    SkeletonBox {
        width: Math.min(180, parent.width)
        height: 12
    }

    SkeletonBox {
        width: parent.width
        height: 54
        radius: 8
    }
}
