import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One payout method to choose in the form: its glyph and title, in the primary colour when chosen.
ChoiceButton {
    id: tile

    property appIconData iconData
    property bool selected: false

    chosen: tile.selected
    implicitHeight: 84
    focusPolicy: Qt.StrongFocus

    contentItem: ColumnLayout {
        spacing: 6

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconData: tile.iconData
            color: tile.selected ? Theme.colors.primary : Theme.text.textSecondary
            size: 26
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            textFormat: Text.PlainText
            text: tile.text
            font: Theme.current.font("titleSmall")
            color: tile.selected ? Theme.text.primary : Theme.colors.textPrimary
        }
    }

    background: Rectangle {
        radius: 12
        color: tile.selected ? Qt.alpha(Theme.colors.primary, 0.1)
                             : tile.hovered || tile.visualFocus ? Qt.alpha(Theme.colors.primary, 0.04) : "transparent"
        border.width: tile.selected ? 2 : 1
        border.color: tile.selected ? Theme.colors.primary : Qt.alpha(Theme.colors.border, Theme.dark ? 0.6 : 0.4)
    }
}
