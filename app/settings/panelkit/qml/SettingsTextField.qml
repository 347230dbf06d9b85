import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A labelled input of the settings panels: the label above, an optional leading glyph and the
// hint inside. The state owns the text: bind `text` and take `edited` (after the filter).
//
//     SettingsTextField { label: qsTr("IFSC Code"); inputFilter: InputFilter.Alphanumeric
//         text: payout.ifscCode; onEdited: value => payout.ifscCode = value }
ColumnLayout {
    id: root

    property string label
    property string hint
    property string text
    property int inputFilter: InputFilter.None
    property int inputMethodHints: Qt.ImhNone
    property appIconData icon
    property bool hasIcon: false
    property alias input: field

    signal edited(string value)
    signal accepted()

    spacing: 6

    Label {
        visible: root.label.length > 0
        textFormat: Text.PlainText
        text: root.label
        font: Theme.current.font("labelLarge")
        color: Theme.text.textSecondary
    }
    FilteredTextField {
        id: field

        objectName: root.objectName + "Input"
        Accessible.name: root.label.length > 0 ? root.label : root.hint
        Layout.fillWidth: true
        text: root.text
        placeholderText: root.hint
        placeholderTextColor: Theme.text.textHint
        inputFilter: root.inputFilter
        inputMethodHints: root.inputMethodHints
        font: Theme.current.font("bodyLarge")
        leftPadding: root.hasIcon ? 40 : 12
        onEdited: value => root.edited(value)
        onAccepted: root.accepted()

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hasIcon
            iconData: root.icon
            size: 20
            color: Theme.text.textSecondary
        }
    }
}
