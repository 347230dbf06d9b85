import QtQuick
import QtQuick.Controls
import Halvo

// A confirmation: "Cancel" (error colour) answers false, "Confirm" (primary colour) true; a tap
// outside, Escape or back close it with no answer.
Item {
    id: host

    required property PresentationRequest request

    AppDialog {
        id: dialog

        objectName: "confirmDialog"
        title: host.request.title
        message: host.request.message
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        defaultButton: confirm

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "confirmCancel"
                text: WidgetHelper.cancelText
                textColor: Theme.colors.error
                onClicked: host.request.answer(false)
            }
            AppTextButton {
                id: confirm

                objectName: "confirmConfirm"
                text: WidgetHelper.confirmText
                textColor: Theme.colors.primary
                onClicked: host.request.answer(true)
            }
        }

        onClosed: host.request.finish()
        Component.onCompleted: {
            // The whole dialog (title, message, buttons) holds what lies in it.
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
