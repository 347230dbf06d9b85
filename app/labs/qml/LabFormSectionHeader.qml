import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The heading of a step page: the icon in the step's accent colour on a light tint of it, the
// title and a grey line under it.
RowLayout {
    id: header

    property string icon
    property color accent
    property string title
    property string subtitle

    spacing: 12

    Rectangle {
        implicitWidth: 44
        implicitHeight: 44
        radius: 12
        color: Qt.alpha(header.accent, 0.12)

        AppIcon {
            anchors.centerIn: parent
            iconData: Icons.lucide(header.icon)
            size: 22
            color: header.accent
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: header.title
            color: Theme.colors.textPrimary
            font.pixelSize: 18
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: header.subtitle
            color: Theme.text.textSecondary
            font.pixelSize: 13
            wrapMode: Text.WordWrap
        }
    }
}
