import QtQuick
import QtQuick.Controls

// A button that shows only an icon (its content item): its tool tip says what it does, and is the
// name assistive technology reads.
//
//     AppIconButton { ToolTip.visible: hovered; ToolTip.text: qsTr("Close"); contentItem: AppIcon { ... } }
ToolButton {
    Accessible.name: ToolTip.text
}
