import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The head of the lab settings page: the settings glyph on a primary tint, the title and a line.
Rectangle {
    id: head

    objectName: "labSettingsHeader"
    implicitHeight: row.implicitHeight + 40
    radius: 14
    color: Theme.colors.surface
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.18)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Rectangle {
            implicitWidth: 52
            implicitHeight: 52
            radius: 12
            color: Qt.alpha(Theme.colors.primary, 0.12)

            AppIcon {
                anchors.centerIn: parent
                iconData: Icons.lucide("settings")
                color: Theme.colors.primary
                size: 26
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                Layout.fillWidth: true
                text: qsTr("Lab Configuration")
                font: Theme.current.font("titleLarge")
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Manage your lab settings, notifications, slots, and more")
                font: Theme.current.font("bodyMedium")
                color: Theme.text.textSecondary
                wrapMode: Text.WordWrap
            }
        }
    }
}
