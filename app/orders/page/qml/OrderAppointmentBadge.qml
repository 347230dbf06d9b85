import QtQuick
import Halvo

// A small tinted badge of the appointment card, with an optional leading icon; long text wraps
// within `maxWidth`.
Rectangle {
    id: badge

    property appIconData icon
    property bool hasIcon: false
    property string text
    property color tint: Theme.colors.primary
    property real maxWidth: 400

    width: Math.min(row.implicitWidth + 16, maxWidth)
    height: row.height + 8
    radius: 8
    color: Qt.alpha(tint, 0.12)

    Row {
        id: row

        x: 8
        y: 4
        spacing: 5

        AppIcon {
            id: glyph

            anchors.verticalCenter: parent.verticalCenter
            visible: badge.hasIcon
            iconData: badge.icon
            color: badge.tint
            size: 12
        }
        AppText {
            width: Math.min(implicitWidth, badge.maxWidth - 16 - (badge.hasIcon ? glyph.width + row.spacing : 0))
            textFormat: Text.PlainText
            text: badge.text
            color: Theme.current.textShade(badge.tint)
            font.pixelSize: 12
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
    }
}
