import QtQuick
import QtQuick.Layouts
import Halvo

// The title row of a section of the lab filter panel.
RowLayout {
    id: section

    property string title
    property string icon

    spacing: 8

    AppIcon {
        iconData: Icons.lucide(section.icon)
        color: Theme.colors.accent
        size: 16
    }
    Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: section.title
        color: Theme.colors.textPrimary
        font.pixelSize: 14
        font.weight: Font.DemiBold
    }
}
