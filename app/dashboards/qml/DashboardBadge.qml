import QtQuick
import QtQuick.Controls
import Halvo

// A small rounded badge: an icon and a short text in one colour, on a tinted fill with a thin
// border, over `ground`.
Rectangle {
    id: badge

    property appIconData icon
    property alias text: label.text
    property color tint
    property color fill
    property color edge
    property bool bold: true
    property int size: 10
    // What the badge lies on, where it is not one of the theme's grounds.
    property color ground: "transparent"

    implicitWidth: content.implicitWidth + 12
    implicitHeight: content.implicitHeight + 6
    radius: height / 2
    color: badge.fill
    border.width: 1
    border.color: badge.edge

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 4

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: badge.icon
            color: badge.tint
            size: badge.size
        }
        Label {
            id: label

            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            color: badge.ground.a > 0 ? Theme.current.readable(Theme.current.textShade(badge.tint), Qt.tint(badge.ground, badge.fill))
                                     : Theme.current.textShade(badge.tint)
            font.pixelSize: badge.size
            font.weight: badge.bold ? Font.Bold : Font.DemiBold
        }
    }
}
