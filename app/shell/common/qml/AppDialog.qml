import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Halvo

// A modal dialog drawn with the application's theme: the theme's font, the dialog surface with
// its radius and shadow, the title in the title style and the message in the body style. Put
// AppTextButtons in the footer; a dialog with other content replaces contentItem. Enter that
// nothing in the dialog takes presses `defaultButton`, Escape closes it (closePolicy).
Dialog {
    id: dialog

    property string message
    property Item defaultButton: null

    // Centred in its parent on whole pixels: at half a pixel the surface's shadow layer draws a
    // stray row along an edge.
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    focus: true
    padding: 24
    topPadding: 16
    // As wide as its title and message need on one line, from 280 to 560, and 24 inside the
    // window's edges. (Measured, not the implicit width: wrapped labels feed that back.)
    width: Math.min(Math.max(280, titleMetrics.width + 2 * padding, messageMetrics.width + 2 * padding), 560,
        parent ? parent.width - 48 : 560)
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
        textFormat: Text.PlainText
        text: dialog.title
        font: Theme.current.font("titleLarge")
        color: Theme.colors.textPrimary
        wrapMode: Text.Wrap
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    TextMetrics {
        id: titleMetrics

        font: Theme.current.font("titleLarge")
        text: dialog.title
    }

    TextMetrics {
        id: messageMetrics

        font: Theme.current.font("bodyLarge")
        text: dialog.message
    }

    // The message in a column made with the dialog (the id makes it immediate, not deferred): the
    // column takes the wrapped text's height when it lays itself out, not while the dialog's size
    // is worked out, which looped on windows narrow enough to make the message wrap.
    contentItem: Column { // qmllint disable deferred-property-id
        id: messageColumn

        Label {
            objectName: "dialogContent"
            width: messageColumn.width
            textFormat: Text.PlainText
            text: dialog.message
            font: Theme.current.font("bodyLarge")
            lineHeight: Theme.current.lineHeight("bodyLarge")
            color: Theme.text.textSecondary
            wrapMode: Text.Wrap
        }
    }
}
