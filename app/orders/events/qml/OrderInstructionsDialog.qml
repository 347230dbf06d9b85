import QtQuick
import QtQuick.Controls
import Halvo

// The order's special instructions in a dialog with one button, "Close".
Item {
    id: host

    required property PresentationRequest request
    readonly property var texts: request.contentProperties

    AppDialog {
        id: dialog

        objectName: "instructionsDialog"
        parent: Overlay.overlay
        title: host.texts.title
        message: host.texts.text
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            background: null

            AppTextButton {
                objectName: "instructionsClose"
                text: host.texts.closeText
                onClicked: host.request.answer(true)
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
