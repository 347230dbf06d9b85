import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The settings panels' confirmation (settingsconfirm.h): an optional glyph and title, the
// question, "Cancel" (false) and a filled button in the question's colour (true). Escape or a
// press outside close it with no answer.
Item {
    id: host

    required property PresentationRequest request
    readonly property var question: request.contentProperties

    AppDialog {
        id: dialog

        objectName: "settingsConfirmDialog"
        parent: Overlay.overlay
        title: host.question.title
        message: host.question.message
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        header: Item {
            visible: host.question.icon > 0 || host.question.title.length > 0
            implicitHeight: titleRow.implicitHeight + 24

            RowLayout {
                id: titleRow

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                spacing: 10

                AppIcon {
                    objectName: "settingsConfirmIcon"
                    visible: host.question.icon > 0
                    iconData: Icons.lucideGlyph(host.question.icon)
                    color: host.question.iconColor
                    size: 26
                }
                Label {
                    objectName: "dialogTitle"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: host.question.title
                    font: Theme.current.font("titleLarge")
                    color: Theme.colors.textPrimary
                    wrapMode: Text.Wrap
                }
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "settingsConfirmCancel"
                text: qsTr("Cancel")
                textColor: Theme.text.textSecondary
                onClicked: host.request.answer(false)
            }
            AppFilledButton {
                objectName: "settingsConfirmAccept"
                text: host.question.confirmText
                fillColor: host.question.confirmColor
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
