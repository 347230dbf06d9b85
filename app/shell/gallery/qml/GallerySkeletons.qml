import QtQuick
import QtQuick.Controls
import Halvo

// The skeletons of the loading screens, shimmering.
GallerySection {
    id: section

    GalleryCell {
        width: section.cellWidth
        boxHeight: 400
        caption: qsTr("OrderListSkeleton (3 rows, wide)")

        OrderListSkeleton {
            width: parent.width
            topPadding: 8
            count: 3
            wide: true
        }
    }

    GalleryCell {
        width: section.cellWidth
        boxHeight: 400
        caption: qsTr("LabTestListSkeleton (2 rows), LabCardSkeleton")

        Column {
            width: parent.width
            padding: 12
            spacing: 0

            LabTestListSkeleton {
                width: parent.width - 24
                count: 2
            }
            LabCardSkeleton {
                width: parent.width - 24
            }
        }
    }

    GalleryCell {
        width: section.cellWidth
        boxHeight: 400
        caption: qsTr("StatTileSkeleton, OrderDetailSkeleton")

        Row {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            StatTileSkeleton {
                width: 130
                height: 118
            }
            OrderDetailSkeleton {
                width: parent.width - 142
                height: parent.height
            }
        }
    }

    GalleryCell {
        width: Math.min(section.width - 32, 780)
        boxHeight: 420
        caption: qsTr("DashboardSkeleton (wide when more than 720)")

        DashboardSkeleton {
            anchors.fill: parent
            wide: width > 720
        }
    }
}
