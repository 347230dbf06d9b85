import QtQuick
import QtQuick.Layouts
import Halvo

// The title row of a section of the order filter panel, its icon in the section's colour.
RowLayout {
    id: section

    property string title
    property appIconData iconData
    property color tint: Theme.colors.accent

    Layout.fillWidth: true
    Layout.topMargin: 6
    spacing: 8

    Rectangle {
        implicitWidth: 26
        implicitHeight: 26
        radius: 7
        color: Qt.alpha(section.tint, 0.12)

        AppIcon {
            anchors.centerIn: parent
            iconData: section.iconData
            color: section.tint
            size: 14
        }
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
