import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Halvo

// A modal dialog drawn with the application's theme: the theme's font, the dialog surface with
// its radius and shadow, the title in the title style and the message in the body style. Put
// AppTextButtons in the footer; a dialog with other content replaces contentItem.
Dialog {
    id: dialog

    property string message

    modal: true
    focus: true
    padding: 24
    topPadding: 16
    width: Math.min(implicitWidth, parent ? parent.width - 48 : implicitWidth)
    font: Theme.current.font("bodyLarge")
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.primary
    Material.foreground: Theme.colors.textPrimary
    Material.background: Theme.components.dialogBackground

    Overlay.modal: Rectangle {
        color: Theme.components.dialogBarrier
    }

    background: Rectangle {
        objectName: "dialogBackground"
        color: Theme.components.dialogBackground
        radius: Theme.components.dialogRadius
        layer.enabled: true
        layer.effect: ElevationEffect {
            elevation: 8
        }
    }

    header: Label {
        objectName: "dialogTitle"
        visible: text.length > 0
        text: dialog.title
        font: Theme.current.font("titleLarge")
        color: Theme.colors.textPrimary
        wrapMode: Text.WordWrap
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    contentItem: Label {
        objectName: "dialogContent"
        text: dialog.message
        font: Theme.current.font("bodyLarge")
        lineHeight: Theme.current.lineHeight("bodyLarge")
        color: Theme.colors.textSecondary
        wrapMode: Text.WordWrap
    }
}
