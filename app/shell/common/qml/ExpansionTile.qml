import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A card-like section whose header opens and closes the content below it; closed at first. The
// content is built at once, shown only while open. Click, Space or Enter on the header toggles it.
//
//     ExpansionTile {
//         iconData: Icons.lucide("clock")
//         title: shift.name
//         Repeater { ... }        // laid out in a column, full width
//     }
Rectangle {
    id: tile

    property appIconData iconData
    property string title
    property bool expanded: false
    default property alias content: body.data

    implicitHeight: header.height + (expanded ? body.implicitHeight + 16 : 0)
    radius: 12
    color: Theme.colors.surface
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.25)
    clip: true

    AppItemDelegate {
        id: header

        objectName: "expansionTileHeader"
        text: tile.title
        width: parent.width
        height: 56
        leftPadding: 16
        rightPadding: 16
        onClicked: tile.expanded = !tile.expanded
        Keys.onReturnPressed: tile.expanded = !tile.expanded

        background: Rectangle {
            radius: tile.radius
            color: header.hovered || header.visualFocus ? Qt.alpha(Theme.colors.primary, 0.06) : "transparent"
        }

        contentItem: RowLayout {
            spacing: 12

            AppIcon {
                iconData: tile.iconData
                color: Theme.colors.primary
                size: 20
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: tile.title
                font: Theme.current.font("titleSmall")
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
            AppIcon {
                iconData: Icons.lucide("chevron-down")
                color: Theme.text.textSecondary
                size: 20
                rotation: tile.expanded ? 180 : 0

                Behavior on rotation {
                    NumberAnimation {
                        duration: 150
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: body

        objectName: "expansionTileBody"
        x: 12
        y: header.height
        width: tile.width - 24
        visible: tile.expanded
        spacing: 8
    }
}
