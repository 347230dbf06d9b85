import QtQuick
import QtQuick.Controls
import Halvo

// The remarks of an order event, drawn by the window's presenter: the title, one multi-line field
// (focused at once) with its hint, "Cancel" and "Confirm". Confirm closes it with the trimmed text
// and only when some is left; Cancel, Escape or a tap outside close it with none.
Item {
    id: host

    required property PresentationRequest request
    readonly property var texts: request.contentProperties

    OrderRemarksDialogState {
        id: remarks

        request: host.request
    }

    AppDialog {
        id: dialog

        objectName: "remarksDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(480, parent ? parent.width - 48 : 480)
        title: host.texts.title
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        contentItem: ScrollView {
            implicitHeight: Math.min(field.implicitHeight, 3 * field.font.pixelSize * 1.6 + 24)

            TextArea {
                id: field

                objectName: "remarksField"
                placeholderText: host.texts.hint
                wrapMode: TextArea.Wrap
                color: Theme.colors.textPrimary
                placeholderTextColor: Theme.colors.textHint
                background: Rectangle {
                    radius: 8
                    color: "transparent"
                    border.width: field.activeFocus ? 2 : 1
                    border.color: field.activeFocus ? Theme.colors.borderFocus : Theme.colors.border
                }
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "remarksCancel"
                text: host.texts.cancelText
                onClicked: remarks.cancel()
            }
            AppTextButton {
                objectName: "remarksConfirm"
                text: host.texts.confirmText
                onClicked: remarks.confirm(field.text)
            }
        }

        onOpened: field.forceActiveFocus()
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
