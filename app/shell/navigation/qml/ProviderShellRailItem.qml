import QtQuick
import QtQuick.Controls
import Halvo

// One row of the side rail: icon and label, tinted when it is the active item.
ItemDelegate {
    id: row

    required property navDestination modelData
    property ProviderShellState shellState
    readonly property bool active: shellState ? shellState.isActive(modelData.route) : false
    readonly property bool expanded: shellState ? shellState.expanded : true

    objectName: "railItem:" + modelData.route
    height: 48
    hoverEnabled: true
    onClicked: if (shellState) shellState.open(modelData.route)
    ToolTip.visible: hovered && !expanded
    ToolTip.delay: 350
    ToolTip.text: modelData.label

    background: Rectangle {
        radius: 10
        color: row.active ? Qt.alpha(Theme.colors.primary, 0.12) : row.hovered ? Qt.alpha(Theme.colors.primary, 0.06) : "transparent"
    }
    contentItem: Row {
        spacing: 12
        leftPadding: row.expanded ? 4 : (row.width - 24 - 24) / 2

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: row.active ? row.modelData.selectedIcon : row.modelData.icon
            color: row.active ? Theme.colors.primary : Theme.colors.textSecondary
            size: 22
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: row.expanded ? 150 : 0
            clip: true
            elide: Text.ElideRight
            text: row.modelData.label
            color: row.active ? Theme.colors.primary : Theme.colors.textSecondary
            font.weight: row.active ? Font.DemiBold : Font.Normal

            Behavior on width {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.InOutCubic
                }
            }
        }
    }
}
