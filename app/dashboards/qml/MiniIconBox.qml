import QtQuick
import Halvo

// A small square tinted with its colour, holding an icon of that colour.
Rectangle {
    id: box

    property miniIconBoxLook look

    implicitWidth: look.size + 12
    implicitHeight: implicitWidth
    radius: 7
    color: look.fill
    border.width: 1
    border.color: look.border

    AppIcon {
        anchors.centerIn: parent
        iconData: box.look.icon
        color: box.look.color
        size: box.look.size
    }
}
