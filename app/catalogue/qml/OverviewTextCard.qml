import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A text card of the overview tab; not shown without a text.
SectionCard {
    id: root

    property string text

    Layout.fillWidth: true
    visible: text.length > 0

    Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: root.text
        color: Theme.colors.textPrimary
        font.pixelSize: 15
        lineHeight: 1.6
        wrapMode: Text.Wrap
    }
}
