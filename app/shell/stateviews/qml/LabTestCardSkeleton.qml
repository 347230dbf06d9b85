import QtQuick
import Halvo

// A placeholder of one card of the lab tests list.
SkeletonCard {
    objectName: "LabTestCardSkeleton"
    color: Theme.colors.surface
    radius: 14
    bottomMargin: 12

    Item {
        width: parent.width
        height: 20

        SkeletonBox {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(160, parent.width - 70)
            height: 15
        }
        SkeletonBox {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 60
            height: 20
            radius: 10
        }
    }

    SkeletonBox {
        width: parent.width
        height: 12
    }
    SkeletonBox {
        width: Math.min(220, parent.width)
        height: 12
    }

    Row {
        spacing: 8

        SkeletonBox {
            width: 70
            height: 18
            radius: 9
        }
        SkeletonBox {
            width: 70
            height: 18
            radius: 9
        }
    }
}
