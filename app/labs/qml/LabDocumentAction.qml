import QtQuick
import QtQuick.Controls
import Halvo

// An icon button of a document card, with its tooltip.
AppIconButton {
    id: button

    property string iconName
    property color tint
    property string tip

    ToolTip.visible: hovered
    ToolTip.text: tip

    contentItem: AppIcon {
        iconData: Icons.lucide(button.iconName)
        size: 20
        color: button.tint
    }
}
