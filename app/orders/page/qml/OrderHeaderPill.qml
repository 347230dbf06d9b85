import QtQuick
import Halvo

// A chip of the order header: an icon (or a filled dot) and the text in its colour, on a tint of
// it with a border, over `ground`; the text is cut with an ellipsis beyond `maxWidth`.
Rectangle {
    id: pill

    property string text
    property color tint: Theme.colors.primary
    property appIconData icon
    property bool dot: false
    property real maxWidth: 300
    // What the chip lies on, where it is not one of the theme's grounds.
    property color ground: "transparent"

    implicitWidth: Math.min(row.implicitWidth + 20, pill.maxWidth)
    implicitHeight: 24
    radius: 12
    color: Qt.alpha(pill.tint, 0.1)
    border.color: Qt.alpha(pill.tint, 0.3)

    Row {
        id: row

        anchors.centerIn: parent
        width: Math.min(implicitWidth, pill.width - 20)
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            visible: pill.dot
            width: 8
            height: 8
            radius: 4
            color: pill.tint
        }
        AppIcon {
            id: glyph

            anchors.verticalCenter: parent.verticalCenter
            visible: !pill.dot && pill.icon.codePoint !== 0
            iconData: pill.icon
            color: pill.tint
            size: 12
        }
        AppText {
            objectName: "pillText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, pill.maxWidth - 20 - (pill.dot || glyph.visible ? 14 : 0))
            textFormat: Text.PlainText
            text: pill.text
            color: pill.ground.a > 0 ? Theme.current.readable(Theme.current.textShade(pill.tint), Qt.tint(pill.ground, pill.color))
                                     : Theme.current.textShade(pill.tint)
            font.pixelSize: 11
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
    }
}
