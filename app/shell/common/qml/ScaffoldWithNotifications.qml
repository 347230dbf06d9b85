import QtQuick
import Halvo

// The application view with the in-app notification banners on top. The banner layer lives in
// the window's content item above the popup overlay, so banners cover every page, dialog and
// sheet; it is fixed to the top edge and stretched between the left and right edges.
Item {
    id: scaffold

    default property alias content: appLayer.data
    readonly property Item notificationLayer: layer

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Item {
        id: appLayer

        anchors.fill: parent
    }

    Item {
        id: layer

        objectName: "notificationLayer"
        parent: scaffold.Window.contentItem ? scaffold.Window.contentItem : scaffold
        // Above the popup overlay (z 1000001) of the window.
        z: 1000002
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: banners.implicitHeight
        visible: banners.hasBanners

        InAppNotificationWidget {
            id: banners

            width: layer.width
            height: implicitHeight
        }
    }
}
