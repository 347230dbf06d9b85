import QtQuick
import Halvo

// An icon that is either a font glyph or a drawn health icon (Icons.appIcon(name, family)).
Item {
    id: root

    property appIconData iconData
    property color color: Theme.colors.textPrimary
    property real size: 24

    implicitWidth: size
    implicitHeight: size

    Text {
        anchors.centerIn: parent
        visible: root.iconData.isGlyph
        textFormat: Text.PlainText
        text: root.iconData.glyph
        color: root.color
        font.family: root.iconData.fontFamily
        font.pixelSize: root.size
    }

    Image {
        anchors.fill: parent
        visible: !root.iconData.isGlyph
        source: root.iconData.isGlyph ? "" : root.iconData.imageSource(root.color, root.size)
        sourceSize.width: root.size
        sourceSize.height: root.size
        fillMode: Image.PreserveAspectFit
    }
}
