import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The error box of a form: an alert icon and the text in the theme's error colour on a light
// tint of it; hidden while the text is empty.
Rectangle {
    id: box

    property string text

    objectName: "errorBox"
    visible: text.length > 0
    implicitHeight: row.implicitHeight + 24
    radius: 10
    color: Qt.alpha(Theme.colors.error, 0.1)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        AppIcon {
            iconData: Icons.lucide("alert-circle")
            color: Theme.colors.error
            size: 20
        }
        Label {
            objectName: "errorText"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: box.text
            color: Theme.text.error
            Announcer.message: box.text
            wrapMode: Text.WordWrap
        }
    }
}
