import QtQuick
import QtQuick.Controls
import Halvo

// An icon button of a report row; a small spinner that ignores taps while busy.
AppIconButton {
    id: button

    property appIconData glyph
    property color tint: Theme.colors.primary
    property string tooltip
    property bool busy: false

    signal tapped

    implicitWidth: 36
    implicitHeight: 36
    enabled: !busy
    ToolTip.visible: hovered && !busy
    ToolTip.text: button.tooltip
    onClicked: button.tapped()

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            visible: !button.busy
            iconData: button.glyph
            color: button.tint
            size: 18
        }
        ProgressSpinner {
            objectName: "reportButtonSpinner"
            anchors.centerIn: parent
            visible: button.busy
            size: 18
        }
    }
}
