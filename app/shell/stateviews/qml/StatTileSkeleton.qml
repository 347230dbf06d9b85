import QtQuick
import QtQuick.Layouts
import Halvo

// A placeholder of one statistic tile: an icon square at the top, a value and a label at the foot.
Rectangle {
    objectName: "StatTileSkeleton"
    implicitWidth: 140
    implicitHeight: column.implicitHeight + 28
    radius: 14
    color: Theme.colors.surface
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, 0.2)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 14
        spacing: 8

        SkeletonBox {
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            radius: 8
        }
        Item {
            Layout.fillHeight: true
        }
        SkeletonBox {
            Layout.preferredWidth: 70
            Layout.preferredHeight: 22
        }
        SkeletonBox {
            Layout.preferredWidth: 100
            Layout.preferredHeight: 11
        }
    }
}
