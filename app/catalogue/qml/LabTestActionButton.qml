import QtQuick
import QtQuick.Controls
import Halvo

// A small icon button of a test card in its colour on a light tint; its label is the tooltip.
AbstractButton {
    id: root

    property color tint: Theme.colors.primary
    property appIconData iconData
    property string tip

    implicitWidth: 34
    implicitHeight: 34
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    ToolTip.visible: hovered
    ToolTip.text: tip
    Accessible.name: tip

    background: Rectangle {
        radius: 8
        color: Qt.alpha(root.tint, root.hovered ? 0.18 : 0.1)
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            iconData: root.iconData
            color: root.tint
            size: 16
        }
    }
}
