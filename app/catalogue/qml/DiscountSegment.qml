import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One segment of the discount type control.
AbstractButton {
    id: segment

    property appIconData iconData

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 40
    leftPadding: 16
    rightPadding: 16

    background: Rectangle {
        color: segment.checked ? Qt.alpha(Theme.colors.primary, 0.15) : "transparent"
        border.color: segment.checked ? Theme.colors.primary : Theme.colors.border
        radius: 8
    }
    contentItem: RowLayout {
        spacing: 6

        AppIcon {
            iconData: segment.iconData
            color: segment.checked ? Theme.colors.primary : Theme.text.textSecondary
            size: 16
        }
        Label {
            textFormat: Text.PlainText
            text: segment.text
            color: segment.checked ? Theme.text.primary : Theme.colors.textPrimary
            font.weight: segment.checked ? Font.DemiBold : Font.Normal
        }
    }
}
