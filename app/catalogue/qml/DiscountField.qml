import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One outlined value field: its label, the text, the suffix after it and the message of the last
// press of apply.
ColumnLayout {
    id: field

    property string label
    property string suffix
    property string error
    property alias text: input.text

    signal edited(string text)

    spacing: 4

    Label {
        textFormat: Text.PlainText
        text: field.label
        color: Theme.text.textSecondary
        font.pixelSize: 12
    }

    TextField {
        id: input

        objectName: "discountFieldInput"
        Accessible.name: field.label
        Layout.fillWidth: true
        placeholderText: "0"
        placeholderTextColor: Theme.text.textHint
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        rightPadding: suffixLabel.visible ? suffixLabel.implicitWidth + 20 : leftPadding
        onTextEdited: field.edited(text)

        Label {
            id: suffixLabel

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: field.suffix.length > 0
            textFormat: Text.PlainText
            text: field.suffix
            color: Theme.text.textSecondary
        }
    }

    Label {
        objectName: "discountFieldError"
        Layout.fillWidth: true
        visible: field.error.length > 0
        textFormat: Text.PlainText
        text: field.error
        color: Theme.text.error
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
