import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One export: the icon, the title over its description, and an arrow at the right (a small
// spinner while an operation runs).
AppItemDelegate {
    id: row

    required property bulkMappingExportRow entry

    text: row.entry.title
    enabled: row.entry.enabled
    padding: 16

    background: Rectangle {
        radius: 12
        color: row.down ? Theme.colors.pressed : row.hovered ? Theme.colors.hover : Theme.colors.card
        border.color: Theme.colors.border
    }

    contentItem: RowLayout {
        spacing: 14
        opacity: row.entry.enabled || row.entry.busy ? 1 : 0.5

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 10
            color: Qt.alpha(Theme.colors.primary, 0.12)

            AppIcon {
                anchors.centerIn: parent
                iconData: Icons.lucide(row.entry.icon)
                color: Theme.colors.primary
                size: 20
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "exportTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: row.entry.title
                font.weight: Font.DemiBold
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: row.entry.description
                color: Theme.text.textSecondary
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
        ProgressSpinner {
            visible: row.entry.busy
            size: 18
        }
        AppIcon {
            visible: !row.entry.busy
            iconData: Icons.lucide("download")
            color: Theme.text.textSecondary
            size: 20
        }
    }
}
