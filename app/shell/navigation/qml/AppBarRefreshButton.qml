import QtQuick
import QtQuick.Controls
import Halvo

// The refresh action of an app bar: the refresh icon with the "Refresh" tooltip.
AppIconButton {
    id: button

    property real iconSize: 18
    property color iconColor: Theme.colors.textPrimary

    ToolTip.visible: hovered
    ToolTip.text: qsTr("Refresh")

    contentItem: AppIcon {
        iconData: Icons.lucide("refresh-cw")
        color: button.iconColor
        size: button.iconSize
    }
}
