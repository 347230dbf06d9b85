import QtQuick
import QtQuick.Controls
import Halvo

// One statistics tile of the settlement overview: the icon in a box tinted with the tile colour,
// the value and the label; compact on a phone.
ReportCard {
    id: card

    property settlementStatTile tile
    property bool compact: false

    objectName: "statTile"
    padding: compact ? 10 : 16

    Item {
        width: parent.width
        height: parent.height

        Rectangle {
            width: card.compact ? 28 : 34
            height: width
            radius: 8
            color: Qt.alpha(card.tile.color, 0.14)

            AppIcon {
                anchors.centerIn: parent
                iconData: card.tile.icon
                color: card.tile.color
                size: card.compact ? 15 : 18
            }
        }
        Column {
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 2

            Label {
                objectName: "statValue"
                width: parent.width
                textFormat: Text.PlainText
                text: card.tile.value
                color: card.tokens.colors.textPrimary
                font.pixelSize: card.compact ? 18 : 24
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                maximumLineCount: 1
            }
            Label {
                objectName: "statLabel"
                width: parent.width
                textFormat: Text.PlainText
                text: card.tile.label
                color: card.tokens.text.textMuted
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
