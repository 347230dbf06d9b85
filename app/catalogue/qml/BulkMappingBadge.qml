import QtQuick
import QtQuick.Controls
import Halvo

// A small rounded status badge in its colour, over `ground`.
Rectangle {
    id: pill

    required property bulkMappingBadge badge
    readonly property string text: pill.badge.text
    // What the badge lies on, where it is not one of the theme's grounds.
    property color ground: "transparent"

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    color: Qt.alpha(pill.badge.color, 0.15)

    Label {
        id: label

        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: pill.badge.text
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: pill.ground.a > 0 ? Theme.current.readable(Theme.current.textShade(pill.badge.color), Qt.tint(pill.ground, pill.color))
                                 : Theme.current.textShade(pill.badge.color)
    }
}
