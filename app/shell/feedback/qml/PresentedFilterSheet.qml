import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// A filter panel on phone widths: a modal bottom sheet with a transparent background holding a
// panel of the request's height factor times the window's height, on the surface colour with
// top corners of radius 24 and a drag handle (40 by 4, 10 below the top, 4 above the content).
Item {
    id: host

    required property PresentationRequest request

    Drawer {
        id: sheet

        objectName: "filterSheet"
        PopupTitle.text: host.request.contentTitle
        edge: Qt.BottomEdge
        width: parent ? parent.width : 0
        height: parent ? parent.height * host.request.heightFactor : 0
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // The theme in force for the toolkit's own controls in it, wherever the popup is parented.
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.foreground: Theme.colors.textPrimary

        Overlay.modal: Rectangle {
            color: Theme.components.dialogBarrier
        }

        background: Item {}

        PartlyRoundedRectangle {
            objectName: "filterSheetPanel"
            anchors.fill: parent
            roundedEdge: Qt.TopEdge
            radius: 24
            color: Theme.colors.surface
        }

        Column {
            anchors.fill: parent

            SheetDragHandle {
                id: handle

                width: parent.width
                barWidth: 40
                topMargin: 10
                bottomMargin: 4
            }

            Item {
                width: parent.width
                height: parent.height - handle.height
                clip: true

                PresentedContent {
                    anchors.fill: parent
                    request: host.request
                }
            }
        }

        onClosed: host.request.finish()
        Component.onCompleted: open()
    }

    Connections {
        target: host.request

        function onCloseRequested() {
            sheet.close();
        }
    }
}
