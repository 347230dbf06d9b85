import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A labelled text input of an order sheet: one line, or a text area of `lines` lines, with the
// error of the last submit under it; an icon, when given, at the input's start.
ColumnLayout {
    id: field

    property string label
    property string errorText
    property int lines: 1
    property string text
    property string placeholder
    property appIconData icon
    readonly property bool hasIcon: field.icon.codePoint !== 0
    readonly property Item input: lines > 1 ? area : line

    signal edited(string text)

    spacing: 4

    Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: field.label
        color: Theme.text.textSecondary
        font.pixelSize: 13
        elide: Text.ElideRight
    }

    TextField {
        id: line

        objectName: field.objectName + "Input"
        Accessible.name: field.label
        Layout.fillWidth: true
        visible: field.lines <= 1
        text: field.text
        placeholderText: field.placeholder
        placeholderTextColor: Theme.text.textHint
        color: Theme.colors.textPrimary
        leftPadding: field.hasIcon ? 36 : 12
        onTextEdited: field.edited(text)

        AppIcon {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: field.hasIcon
            iconData: field.icon
            color: Theme.text.textSecondary
            size: 16
        }
    }

    ScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: 24 * field.lines + 20
        visible: field.lines > 1

        TextArea {
            id: area

            objectName: field.objectName + "Area"
            Accessible.name: field.label
            text: field.text
            placeholderText: field.placeholder
            placeholderTextColor: Theme.text.textHint
            wrapMode: TextEdit.Wrap
            color: Theme.colors.textPrimary
            leftPadding: field.hasIcon ? 36 : 12
            onTextChanged: field.edited(text)

            AppIcon {
                x: 12
                y: area.topPadding + 2
                visible: field.hasIcon
                iconData: field.icon
                color: Theme.text.textSecondary
                size: 16
            }
        }
    }

    Label {
        objectName: field.objectName + "Error"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        visible: field.errorText.length > 0
        textFormat: Text.PlainText
        text: field.errorText
        color: Theme.text.error
        Announcer.message: field.errorText
        font.pixelSize: 12
        wrapMode: Text.WordWrap
    }
}
