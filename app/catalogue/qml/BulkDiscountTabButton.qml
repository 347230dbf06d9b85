import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A tab of the bulk discount page: its icon and text.
AppTabButton {
    id: button

    property appIconData iconData

    contentItem: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        AppIcon {
            iconData: button.iconData
            color: button.checked ? Theme.colors.primary : Theme.text.textSecondary
            size: 18
        }
        Label {
            textFormat: Text.PlainText
            text: button.text
            color: button.checked ? Theme.text.primary : Theme.text.textSecondary
            font.weight: Font.DemiBold
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
