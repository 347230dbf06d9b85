import QtQuick
import QtQuick.Controls
import Halvo

// The remarks an order event needs, drawn by the window's presenter: a field of up to three
// lines that takes the focus, "Cancel" (no answer) and "Confirm" (the trimmed text, only when
// there is some). A tap outside, Escape or back close it with no answer.
Item {
    id: host

    required property PresentationRequest request
    readonly property var texts: request.contentProperties

    OrderRemarksState {
        id: remarks

        text: field.text
    }

    AppDialog {
        id: dialog

        objectName: "orderRemarksDialog"
        parent: Overlay.overlay
        width: Math.min(440, parent ? parent.width - 48 : 440)
        title: host.texts.title
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        defaultButton: confirmButton

        contentItem: ScrollView { // qmllint disable deferred-property-id
            implicitHeight: Math.min(field.implicitHeight, 96)

            TextArea {
                id: field

                objectName: "orderRemarksField"
                Accessible.name: placeholderText
                placeholderText: host.texts.hint
                wrapMode: TextEdit.Wrap
                color: Theme.colors.textPrimary
                placeholderTextColor: Theme.text.textHint
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "orderRemarksCancel"
                text: host.texts.cancelText
                textColor: Theme.text.textSecondary
                onClicked: host.request.answer(undefined)
            }
            AppTextButton {
                id: confirmButton

                objectName: "orderRemarksConfirm"
                text: host.texts.confirmText
                onClicked: {
                    if (remarks.canConfirm)
                        host.request.answer(remarks.answer());
                }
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
