import QtQuick
import QtQuick.Controls
import Halvo

// One statistic tile: the icon box, the count in the tile's colour, the title and the
// subtitle. With a link, a tap (or Enter or Space) asks for it; without one the tile takes no
// taps.
ReportCard {
    id: card

    property statTile tile

    signal navigate(string link)

    objectName: "statCard:" + tile.id
    padding: 14

    // The whole tile takes the tap; it holds no controls of its own.
    TapArea {
        objectName: "statCardTap"
        parent: card
        anchors.fill: parent
        radius: card.tokens.cardRadius
        enabled: card.tile.tappable
        visible: enabled
        name: card.tile.title
        description: card.tile.hasSubtitle ? card.tile.countText + ", " + card.tile.subtitle : card.tile.countText
        hoverEnabled: true
        onActivated: card.navigate(card.tile.link)
    }

    Item {
        width: parent.width
        height: parent.height

        Rectangle {
            id: iconBox

            width: 34
            height: 34
            radius: 9
            color: card.tile.iconFill
            border.width: 1
            border.color: card.tile.iconBorder

            AppIcon {
                anchors.centerIn: parent
                iconData: card.tile.icon
                color: card.tile.color
                size: 17
            }
        }

        Column {
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 1

            Label {
                objectName: "statCount"
                width: parent.width
                textFormat: Text.PlainText
                text: card.tile.countText
                color: Theme.current.textShade(card.tile.color)
                font.pixelSize: 22
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                maximumLineCount: 1
            }
            Label {
                objectName: "statTitle"
                width: parent.width
                textFormat: Text.PlainText
                text: card.tile.title
                color: card.tokens.colors.textPrimary
                font.pixelSize: 12
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                objectName: "statSubtitle"
                width: parent.width
                visible: card.tile.hasSubtitle
                textFormat: Text.PlainText
                text: card.tile.subtitle
                color: Theme.text.textSecondary
                font.pixelSize: 11
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
