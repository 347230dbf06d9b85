import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A label and its value in a colour, one line of the mapping tab.
RowLayout {
    id: root

    property string label
    property string value
    property color tint: Theme.colors.textPrimary

    Layout.fillWidth: true
    spacing: 8

    Label {
        textFormat: Text.PlainText
        text: root.label
        color: Theme.text.textSecondary
        font.pixelSize: 13
    }
    Item {
        Layout.fillWidth: true
    }
    Label {
        objectName: "mappingRowValue"
        textFormat: Text.PlainText
        text: root.value
        color: Theme.current.textShade(root.tint)
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
}
