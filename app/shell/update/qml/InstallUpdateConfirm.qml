import QtQuick
import QtQuick.Controls
import Halvo

// "Install Update": "Install" answers true, "Cancel" (not for a mandatory update) false; a tap
// outside or Escape answer nothing.
Item {
    id: host

    required property PresentationRequest request
    readonly property var options: request.contentProperties

    AppDialog {
        id: dialog

        objectName: "installUpdateConfirm"
        title: qsTr("Install Update")
        message: qsTr("The update is ready. Do you want to install it now?")
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "installCancel"
                visible: !host.options.mandatory
                text: qsTr("Cancel")
                onClicked: host.request.answer(false)
            }
            AppTextButton {
                objectName: "installConfirm"
                text: qsTr("Install")
                onClicked: host.request.answer(true)
            }
        }

        onClosed: host.request.finish()
        Component.onCompleted: {
            host.request.host = dialog.contentItem.parent;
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
