import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One order configuration entry: its label and description, then a switch beside the label for
// a yes-or-no entry, or a compact field (digits and one point for a number) below.
Rectangle {
    id: root

    property orderConfigCard card

    signal textEdited(string value)
    signal switched(bool on)

    objectName: "orderConfig:" + card.key
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.colors.surface
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.25)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.card.label
                font: Theme.current.font("titleSmall")
                color: Theme.colors.textPrimary
                wrapMode: Text.WordWrap
            }
            Switch {
                objectName: "orderConfigSwitch"
                Accessible.name: root.card.label
                visible: root.card.isSwitch
                checked: root.card.checked
                onToggled: root.switched(checked)
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root.card.hasDescription
            textFormat: Text.PlainText
            text: root.card.description
            font.family: Theme.current.font("bodySmall").family
            font.pixelSize: Theme.current.font("bodySmall").pixelSize
            font.italic: true
            color: Theme.text.textSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        FilteredTextField {
            objectName: "orderConfigField"
            Accessible.name: root.card.label
            Layout.fillWidth: true
            visible: !root.card.isSwitch
            inputFilter: root.card.isNumber ? InputFilter.Digits : InputFilter.None
            inputMethodHints: root.card.isNumber ? Qt.ImhDigitsOnly : Qt.ImhNone
            placeholderText: root.card.description
            placeholderTextColor: Theme.text.textHint
            text: root.card.text
            font: Theme.current.font("bodyLarge")
            topPadding: 8
            bottomPadding: 8
            onEdited: value => root.textEdited(value)
            // A long text shows from its start.
            Component.onCompleted: cursorPosition = 0
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
