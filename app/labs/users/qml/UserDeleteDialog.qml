import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

// The staff card's delete confirmation: "Cancel" (false) and "Delete" (true); a tap outside or
// Escape close it with no answer.
Item {
    id: host

    required property PresentationRequest request
    readonly property var texts: request.contentProperties

    AppDialog {
        id: dialog

        objectName: "userDeleteDialog"
        parent: Overlay.overlay
        title: qsTr("Delete User")
        message: host.texts.message
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "userDeleteCancel"
                text: qsTr("Cancel")
                textColor: Theme.text.textSecondary
                onClicked: host.request.answer(false)
            }
            AppFilledButton {
                objectName: "userDeleteConfirm"
                text: qsTr("Delete")
                fillColor: Theme.colors.error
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
