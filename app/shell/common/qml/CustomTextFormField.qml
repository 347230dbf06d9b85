import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The labelled single-line input of the sign-in flows: prefix icon, optional suffix button,
// the error of the last submit and a help line. The caller owns the text and validates.
// Assistive technology reads the input by its label, with the error (or the help line) as its
// description; the suffix button by `suffixLabel` (by default, as a password's show or hide
// button).
ColumnLayout {
    id: field

    property alias text: input.text
    property string label
    property bool isRequired
    property bool showRequiredMark: true
    property string keyboardType: "text"
    property bool obscureText: false
    property string helperText
    property string errorText
    property var inputFormatters: []
    property appIconData prefixIcon
    property appIconData suffixIcon
    property bool hasSuffixIcon: false
    property string suffixLabel: field.obscureText ? qsTr("Show password") : qsTr("Hide password")
    property alias input: input

    signal suffixIconPressed()

    spacing: 4

    TextField {
        id: input

        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: CustomTextFormFieldRules.labelText(field.label, field.isRequired, field.showRequiredMark)
        placeholderTextColor: Theme.text.textHint
        Accessible.name: field.label
        Accessible.description: CustomTextFormFieldRules.accessibleDescription(field.label, field.errorText, field.helperText,
            field.obscureText)
        echoMode: field.obscureText ? TextInput.Password : TextInput.Normal
        inputMethodHints: CustomTextFormFieldRules.inputMethodHints(field.keyboardType)
        leftPadding: 44
        rightPadding: field.hasSuffixIcon ? 44 : 8
        onTextEdited: {
            const kept = CustomTextFormFieldRules.filtered(text, field.inputFormatters);
            if (kept !== text)
                text = kept;
        }

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            iconData: field.prefixIcon
            size: 20
            color: Theme.text.textSecondary
        }

        ToolButton {
            objectName: field.objectName + "Suffix"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: field.hasSuffixIcon
            // Reached by Tab after the input; a click leaves the focus in the input.
            focusPolicy: Qt.TabFocus
            Accessible.name: field.suffixLabel
            onClicked: field.suffixIconPressed()

            AppIcon {
                anchors.centerIn: parent
                iconData: field.suffixIcon
                size: 20
                color: Theme.text.textSecondary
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

    Label {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        visible: field.helperText.length > 0 && field.errorText.length === 0
        textFormat: Text.PlainText
        text: field.helperText
        color: Theme.text.textSecondary
        font.pixelSize: 12
        wrapMode: Text.WordWrap
    }
}
