import QtQuick
import QtQuick.Layouts
import Halvo

// A heading of the test filter panel: a small icon on a light tint of its colour, and the text.
RowLayout {
    id: heading

    property string title
    property appIconData icon
    property color tint: Theme.colors.primary

    spacing: 10

    Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        radius: 8
        color: Qt.alpha(heading.tint, 0.12)

        AppIcon {
            anchors.centerIn: parent
            iconData: heading.icon
            color: heading.tint
            size: 15
        }
    }
    Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: heading.title
        color: Theme.colors.textPrimary
        font.pixelSize: 14
        font.weight: Font.DemiBold
    }
}
