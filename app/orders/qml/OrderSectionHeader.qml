import QtQuick
import Halvo
import QtQuick.Layouts

// A card's header: the icon in a small tinted box, the title taking the width, then the trailing
// view when one is given.
RowLayout {
    id: header

    property appIconData icon
    property string title
    property color color: Theme.colors.primary
    property bool isLight: true
    default property alias trailing: trailingHolder.data

    spacing: 10

    Rectangle {
        Layout.preferredWidth: 32
        Layout.preferredHeight: 32
        radius: 8
        color: Qt.alpha(header.color, header.isLight ? 0.1 : 0.18)

        AppIcon {
            anchors.centerIn: parent
            iconData: header.icon
            color: header.color
            size: 16
        }
    }
    Text {
        objectName: "sectionTitle"
        Layout.fillWidth: true
        text: header.title
        color: Theme.colors.textPrimary
        font.pixelSize: 16
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Row {
        id: trailingHolder

        spacing: 6
    }
}
