import QtQuick
import QtQuick.Controls
import Halvo

// A small icon and a line of text beside it; the icon takes the text's size.
Row {
    id: row

    property appIconData icon
    property alias text: label.text
    property color textColor
    property color iconColor
    property int size: 11
    property int weight: Font.Normal
    property int maximumLines: 1

    spacing: 6

    AppIcon {
        id: glyph

        y: Math.max(0, (Math.min(label.implicitHeight, label.font.pixelSize * 1.4) - height) / 2)
        iconData: row.icon
        color: row.iconColor
        size: row.size
    }
    Label {
        id: label

        textFormat: Text.PlainText
        width: row.width - glyph.width - row.spacing
        color: Theme.current.textShade(row.textColor)
        font.pixelSize: row.size
        font.weight: row.weight
        wrapMode: row.maximumLines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: row.maximumLines
        elide: Text.ElideRight
    }
}
