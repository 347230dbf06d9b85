import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Halvo

// A form as a modal dialog: the content in a box 700 by 600, at least 50 from every window edge.
Item {
    id: host

    required property PresentationRequest request

    Dialog {
        id: dialog

        objectName: "formDialog"
        PopupTitle.text: host.request.contentTitle
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        width: Math.min(700, parent ? parent.width - 100 : 700)
        height: Math.min(600, parent ? parent.height - 100 : 600)
        modal: true
        focus: true
        padding: 0
        topPadding: 0
        bottomPadding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // The theme in force for the toolkit's own controls in it, wherever the popup is parented.
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.foreground: Theme.colors.textPrimary

        Overlay.modal: Rectangle {
            color: Theme.components.dialogBarrier
        }

        background: Rectangle {
            color: Theme.components.dialogBackground
            radius: Theme.components.dialogRadius
            layer.enabled: true
            layer.effect: ElevationEffect {
                elevation: 8
            }
        }

        contentItem: Item {
            clip: true

            PresentedContent {
                anchors.fill: parent
                request: host.request
            }
        }

        onClosed: host.request.finish()
        Component.onCompleted: open()
    }

    Connections {
        target: host.request

        function onCloseRequested() {
            dialog.close();
        }
    }
}
