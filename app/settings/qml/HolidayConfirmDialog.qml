import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// The holiday panel's confirmations: an icon in the primary or error colour before the title,
// the message, "Cancel" (false) and the filled confirm button (true). A tap outside or Escape
// close it with no answer.
Item {
    id: host

    required property PresentationRequest request
    readonly property var texts: request.contentProperties
    readonly property color tone: texts.tone === "error" ? Theme.colors.error : Theme.colors.primary

    AppDialog {
        id: dialog

        objectName: "holidayConfirmDialog"
        title: host.texts.title
        parent: Overlay.overlay
        width: Math.min(420, parent ? parent.width - 48 : 420)
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        header: RowLayout {
            spacing: 10

            Item {
                Layout.preferredWidth: 14
            }
            AppIcon {
                Layout.topMargin: 20
                iconData: Icons.lucideGlyph(host.texts.codePoint)
                color: host.tone
                size: 24
            }
            Label {
                objectName: "holidayConfirmTitle"
                Layout.fillWidth: true
                Layout.topMargin: 20
                textFormat: Text.PlainText
                text: dialog.title
                font: Theme.current.font("titleLarge")
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
        }

        contentItem: Label {
            objectName: "holidayConfirmMessage"
            textFormat: Text.PlainText
            text: host.texts.message
            wrapMode: Text.WordWrap
            font: Theme.current.font("bodyMedium")
            color: Theme.colors.textPrimary
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 12
            spacing: 8
            background: null

            AppTextButton {
                objectName: "holidayConfirmCancel"
                text: host.texts.cancelText
                textColor: Theme.text.textSecondary
                onClicked: host.request.answer(false)
            }
            AppFilledButton {
                objectName: "holidayConfirmAccept"
                text: host.texts.confirmText
                fillColor: host.tone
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
