import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A number field of a slab card: its label above, an optional prefix inside ("₹ "), digits and
// one point (the decimal filter cuts the rest), and `edited` with the kept text after each edit.
ColumnLayout {
    id: field

    property string label
    property string prefix
    property string text

    signal edited(string text)

    spacing: 4

    Label {
        textFormat: Text.PlainText
        text: field.label
        font: Theme.current.font("labelMedium")
        color: Theme.text.textSecondary
    }
    FilteredTextField {
        id: input

        objectName: field.objectName + "Input"
        Accessible.name: field.label
        Layout.fillWidth: true
        inputFilter: InputFilter.Decimal
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: field.text
        font: Theme.current.font("bodyLarge")
        topPadding: 8
        bottomPadding: 8
        leftPadding: prefixLabel.visible ? prefixLabel.implicitWidth + 4 : 0
        onEdited: value => field.edited(value)

        Label {
            id: prefixLabel

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: field.prefix.length > 0
            textFormat: Text.PlainText
            text: field.prefix
            font: input.font
            color: Theme.text.textSecondary
        }
    }
}
