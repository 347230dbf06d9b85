import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A tile of a grid in the order filter panel: the option's icon in a tinted box, its label on up
// to two lines and, when chosen, a check mark, a 2-pixel border and a tint in its colour. The
// tile is 2.5 times as wide as high unless its label needs more.
AbstractButton {
    id: tile

    required property labOrderFilterChoice choice
    // The grid's name, which names the tile with its value ("statusTiles:NEW").
    property string section

    objectName: section + ":" + choice.value
    Layout.fillWidth: true
    Layout.preferredWidth: 100
    Layout.preferredHeight: Math.max(width / 2.5, implicitContentHeight + topPadding + bottomPadding)
    hoverEnabled: true
    padding: 8

    background: Rectangle {
        radius: 10
        color: tile.choice.chosen ? Qt.alpha(tile.choice.color, 0.12) : tile.hovered ? Theme.colors.hover : Theme.colors.card
        border.width: tile.choice.chosen ? 2 : 1
        border.color: tile.choice.chosen ? tile.choice.color : Theme.colors.border
    }
    contentItem: RowLayout {
        spacing: 8

        Rectangle {
            implicitWidth: 28
            implicitHeight: 28
            radius: 7
            color: Qt.alpha(tile.choice.color, 0.15)

            AppIcon {
                anchors.centerIn: parent
                iconData: tile.choice.icon
                color: tile.choice.color
                size: 15
            }
        }
        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: tile.choice.label
            color: tile.choice.chosen ? Theme.current.textShade(tile.choice.color) : Theme.colors.textPrimary
            font.pixelSize: 12
            font.weight: tile.choice.chosen ? Font.DemiBold : Font.Normal
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AppIcon {
            visible: tile.choice.chosen
            iconData: Icons.lucide("check-circle")
            color: tile.choice.color
            size: 16
        }
    }
}
