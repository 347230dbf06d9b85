import QtQuick
import QtQuick.Controls
import Halvo

// One KPI tile of the report screens: the icon chip and the trend badge, the value in the tile
// colour (shrunk to fit one line), the label and the sub-label. A compact tile (the sales
// report's) has less padding and a smaller value.
ReportCard {
    id: card

    property kpiTileRow tile
    property bool compact: false

    objectName: "kpiTile"
    padding: compact ? 12 : 14

    Item {
        width: parent.width
        height: parent.height

        Rectangle {
            id: chip

            width: 30
            height: 30
            radius: 8
            color: card.tile.chip

            AppIcon {
                anchors.centerIn: parent
                iconData: card.tile.icon
                color: card.tile.color
                size: 16
            }
        }
        ReportTrendBadge {
            anchors.right: parent.right
            anchors.verticalCenter: chip.verticalCenter
            visible: card.tile.hasTrend
            badge: card.tile.trend
        }

        Column {
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 1

            Label {
                objectName: "kpiValue"
                width: parent.width
                height: card.compact ? 26 : 28
                textFormat: Text.PlainText
                text: card.tile.value
                color: Theme.current.textShade(card.tile.color)
                font.pixelSize: card.compact ? 20 : 22
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                verticalAlignment: Text.AlignVCenter
                maximumLineCount: 1
            }
            Label {
                objectName: "kpiLabel"
                width: parent.width
                textFormat: Text.PlainText
                text: card.tile.label
                color: card.tokens.colors.textPrimary
                font.pixelSize: 12
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                width: parent.width
                textFormat: Text.PlainText
                text: card.tile.subLabel
                color: Theme.text.textSecondary
                font.pixelSize: 11
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
