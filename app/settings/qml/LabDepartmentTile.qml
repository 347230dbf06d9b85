import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One department: its glyph in a round badge and its title; a chosen one is tinted and framed in
// its accent with a check mark in the corner.
Item {
    id: root

    property departmentTile tile

    signal toggled()

    objectName: "departmentTile:" + tile.wire

    AppItemDelegate {
        id: control

        objectName: "departmentTileButton"
        text: root.tile.label
        Accessible.selectable: true
        Accessible.selected: root.tile.selected
        anchors.fill: parent
        anchors.margins: 6
        hoverEnabled: true
        onClicked: root.toggled()

        background: Rectangle {
            radius: 14
            color: root.tile.selected ? root.tile.tint : control.hovered ? Theme.colors.hover : Theme.colors.surface
            border.width: root.tile.selected ? 2 : 1
            border.color: root.tile.selected ? root.tile.accent : Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.3)
        }

        contentItem: ColumnLayout {
            spacing: 8

            Item {
                Layout.fillHeight: true
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 48
                implicitHeight: 48
                radius: 24
                color: Qt.alpha(root.tile.accent, root.tile.selected ? 0.18 : 0.08)

                AppIcon {
                    anchors.centerIn: parent
                    iconData: root.tile.icon
                    color: root.tile.selected ? root.tile.accent : Qt.alpha(root.tile.accent, 0.5)
                    size: 24
                }
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.tile.label
                font.family: Theme.current.font("bodyMedium").family
                font.pixelSize: Theme.current.font("bodyMedium").pixelSize
                font.bold: root.tile.selected
                color: root.tile.selected ? Theme.current.textShade(root.tile.accent) : Theme.colors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    Rectangle {
        objectName: "departmentCheck"
        // A badge over the tile's corner, on a layer above it.
        z: 1
        anchors.right: control.right
        anchors.top: control.top
        anchors.margins: 8
        visible: root.tile.selected
        width: 22
        height: 22
        radius: 11
        color: root.tile.accent

        AppIcon {
            anchors.centerIn: parent
            iconData: Icons.lucide("check")
            color: "white"
            size: 14
        }
    }
}
