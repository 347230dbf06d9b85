import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Halvo

// The start-up check's offer as a modal dialog over every page; a mandatory one ignores a tap
// outside, Escape and back.
Item {
    id: host

    required property PresentationRequest request
    readonly property var options: request.contentProperties

    Popup {
        id: dialog

        objectName: "updateCheckerPopup"
        PopupTitle.text: content.title
        parent: Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        width: Math.min(460, parent ? parent.width - 32 : 460)
        height: Math.min(content.implicitHeight, parent ? parent.height - 32 : 600)
        modal: true
        focus: true
        padding: 0
        font.family: Theme.fontFamily
        closePolicy: host.request.dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.primary: Theme.colors.primary
        Material.accent: Theme.colors.primary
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

        UpdateCheckerDialog {
            id: content

            anchors.fill: parent
            updateInfo: host.options.updateInfo
        }

        onClosed: host.request.finish()
        Component.onCompleted: {
            host.request.host = content;
            open();
        }
    }

    Connections {
        target: host.request

        function onCloseRequested() {
            dialog.close();
        }
    }
}
