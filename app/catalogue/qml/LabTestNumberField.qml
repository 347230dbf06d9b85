import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A price or priority field of the mapping form: its label, icon and hint, a decimal keyboard,
// and its rule's message under it after Save.
ColumnLayout {
    id: field

    property string label
    property string value
    property string hint
    property string error
    property appIconData icon
    property bool compact: false

    signal edited(string text)

    spacing: 2

    TextField {
        id: input

        objectName: field.objectName + "Input"
        Accessible.name: field.label
        Accessible.description: field.error
        Layout.fillWidth: true
        text: field.value
        placeholderText: field.hint.length > 0 ? field.hint : field.label
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        leftPadding: 36
        color: Theme.colors.textPrimary
        placeholderTextColor: Theme.text.textHint
        font.pixelSize: field.compact ? 13 : 14
        onTextEdited: field.edited(text)

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconData: field.icon
            color: Theme.text.textSecondary
            size: 16
        }
    }
    AppText {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: field.label
        color: Theme.text.textSecondary
        font.pixelSize: 11
        elide: Text.ElideRight
    }
    AppText {
        objectName: field.objectName + "Error"
        Layout.fillWidth: true
        visible: field.error.length > 0
        textFormat: Text.PlainText
        text: field.error
        color: Theme.text.error
        font.pixelSize: 11
        wrapMode: Text.Wrap
    }
}
