import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One entry of the navigation shell, in the rail, the "More" sheet or the bottom bar: the entry's
// icon and label in its tint. In the rail and the sheet they stand side by side on the entry's
// highlight (the label folded away, a tool tip instead, while the rail is collapsed); in the bar
// the icon sits in a highlighted pill above the label. Assistive technology reads it by its
// label, the current page's entry selected.
AppItemDelegate {
    id: control

    required property navEntry entry
    property string label: entry.label
    property bool inBar: false
    property bool expanded: true

    text: control.label
    Accessible.selectable: true
    Accessible.selected: control.entry.active

    implicitWidth: inBar ? 0 : implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 48
    padding: inBar ? 0 : 16
    verticalPadding: inBar ? 0 : 8
    hoverEnabled: !inBar
    ToolTip.visible: hovered && !expanded
    ToolTip.delay: 350
    ToolTip.text: label

    background: Rectangle {
        radius: 10
        color: control.inBar ? "transparent" : control.hovered ? control.entry.hoverHighlight : control.entry.highlight
    }
    contentItem: Item {
        Row {
            visible: !control.inBar
            height: parent.height
            spacing: 12
            leftPadding: control.expanded ? 4 : (control.width - 24 - 24) / 2

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                iconData: control.entry.icon
                color: control.entry.tint
                size: 22
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: control.expanded ? 150 : 0
                clip: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: control.label
                color: Theme.current.textShade(control.entry.tint)
                font.weight: control.entry.active ? Font.DemiBold : Font.Normal

                Behavior on width {
                    NumberAnimation {
                        duration: 200
                        easing.type: Easing.InOutCubic
                    }
                }
            }
        }
        ColumnLayout {
            visible: control.inBar
            anchors.centerIn: parent
            width: parent.width
            spacing: 2

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 52
                Layout.preferredHeight: 28
                radius: 14
                color: control.entry.highlight

                Behavior on color {
                    ColorAnimation {
                        duration: 180
                        easing.type: Easing.OutQuad
                    }
                }

                AppIcon {
                    anchors.centerIn: parent
                    iconData: control.entry.icon
                    color: control.entry.tint
                    size: 20
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: control.label
                font.pixelSize: 12
                font.bold: control.entry.active
                color: Theme.current.textShade(control.entry.tint)
            }
        }
    }
}
