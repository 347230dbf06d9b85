import QtQuick
import QtQuick.Layouts
import Halvo

// The title row of a section of a filter panel, its icon in the section's colour.
RowLayout {
    id: title

    property string text
    property appIconData iconData
    property color tint: Theme.colors.accent

    Layout.fillWidth: true
    Layout.topMargin: 6
    spacing: 8

    Rectangle {
        implicitWidth: 26
        implicitHeight: 26
        radius: 7
        color: Qt.alpha(title.tint, 0.12)

        AppIcon {
            anchors.centerIn: parent
            iconData: title.iconData
            color: title.tint
            size: 14
        }
    }
    AppText {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: title.text
        color: Theme.colors.textPrimary
        font.pixelSize: 14
        font.weight: Font.DemiBold
    }
}
