import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A tab of the order filter panel: an icon and a label in the accent colour while chosen.
TabButton {
    id: tab

    property string label
    property appIconData iconData

    contentItem: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        AppIcon {
            iconData: tab.iconData
            color: tab.checked ? Theme.colors.accent : Theme.colors.textSecondary
            size: 16
        }
        Label {
            textFormat: Text.PlainText
            text: tab.label
            color: tab.checked ? Theme.text.accent : Theme.text.textSecondary
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
