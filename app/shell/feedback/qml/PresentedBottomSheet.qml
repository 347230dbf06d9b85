import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// A form as a modal bottom sheet: as high as its content, up to the whole window, on the surface
// colour with rounded top corners and a drag handle. Dragging it down dismisses it.
Item {
    id: host

    required property PresentationRequest request

    Drawer {
        id: sheet

        objectName: "formSheet"
        PopupTitle.text: host.request.contentTitle
        edge: Qt.BottomEdge
        width: parent ? parent.width : 0
        height: Math.min(parent ? parent.height : 0, handle.implicitHeight + content.implicitHeight)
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

        background: PartlyRoundedRectangle {
            roundedEdge: Qt.TopEdge
            radius: Theme.components.sheetRadius
            color: Theme.colors.surface
        }

        Column {
            anchors.fill: parent

            SheetDragHandle {
                id: handle

                width: parent.width
            }

            Item {
                width: parent.width
                height: parent.height - handle.height
                clip: true

                PresentedContent {
                    id: content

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
