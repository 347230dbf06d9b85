import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// "Confirm Logout" of the drawer and the profile menu, drawn by the window's presenter: the
// sign-out icon and the title, the question, "Cancel" (answers false) and the filled "Logout"
// (answers true), the default button: Enter signs out. A tap outside, Escape or back close it with
// no answer.
Item {
    id: host

    required property PresentationRequest request
    readonly property var texts: request.contentProperties

    AppDialog {
        id: dialog

        objectName: "signOutDialog"
        parent: Overlay.overlay
        width: Math.min(420, parent ? parent.width - 48 : 420)
        title: host.texts.title
        message: host.texts.message
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        defaultButton: confirm

        header: RowLayout {
            spacing: 12

            AppIcon {
                Layout.leftMargin: 24
                Layout.topMargin: 24
                iconData: host.texts.icon
                color: Theme.colors.error
                size: 24
            }
            Label {
                objectName: "dialogTitle"
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.rightMargin: 24
                textFormat: Text.PlainText
                text: dialog.title
                font: Theme.current.font("titleLarge")
                color: Theme.colors.textPrimary
                wrapMode: Text.WordWrap
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                id: cancel

                objectName: "signOutCancel"
                text: host.texts.cancelText
                onClicked: host.request.answer(false)
            }
            AppFilledButton {
                id: confirm

                objectName: "signOutConfirm"
                text: host.texts.confirmText
                fillColor: Theme.colors.error
                font: Theme.current.font("button")
                leftPadding: 20
                rightPadding: 20
                onClicked: host.request.answer(true)

                contentItem: Label {
                    textFormat: Text.PlainText
                    text: confirm.text
                    font: confirm.font
                    color: confirm.labelColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: 88
                    implicitHeight: 40
                    radius: Theme.components.buttonRadius
                    color: confirm.down ? Qt.darker(confirm.drawnFill, 1.15)
                                        : confirm.hovered || confirm.visualFocus ? Qt.darker(confirm.drawnFill, 1.07) : confirm.drawnFill
                }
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
