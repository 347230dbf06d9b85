import QtQuick
import Halvo

// A placeholder of one card of the labs list.
SkeletonCard {
    objectName: "LabCardSkeleton"
    color: Theme.colors.card
    radius: 14

    Row {
        spacing: 12

        SkeletonBox {
            width: 40
            height: 40
            radius: 10
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            SkeletonBox {
                width: 140
                height: 14
            }
            SkeletonBox {
                width: 70
                height: 16
                radius: 8
            }
        }
    }

    SkeletonBox {
        width: parent.width
        height: 12
    }
    SkeletonBox {
        width: Math.min(200, parent.width)
        height: 12
    }
    SkeletonBox {
        width: Math.min(160, parent.width)
        height: 12
    }
}
