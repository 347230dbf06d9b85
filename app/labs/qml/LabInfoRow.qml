import QtQuick
import QtQuick.Layouts
import Halvo

// One line of a lab card's info section: the icon in its colour, then the text, cut after the
// row's line limit; the icon sits at the top of a two-line row.
RowLayout {
    id: row

    property appIconData icon
    property color iconColor
    property string text
    property int maxLines: 1

    spacing: 8

    AppIcon {
        Layout.alignment: row.maxLines > 1 ? Qt.AlignTop : Qt.AlignVCenter
        Layout.topMargin: row.maxLines > 1 ? 2 : 0
        iconData: row.icon
        color: row.iconColor
        size: 13
    }
    ElidedText {
        Layout.fillWidth: true
        text: row.text
        color: Theme.colors.textPrimary
        font.pixelSize: 12
        lineHeight: 1.4
        maximumLineCount: row.maxLines
        wrapMode: row.maxLines > 1 ? Text.Wrap : Text.NoWrap
    }
}
