import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The panel of a settings card whose panel is not built yet: its title and a short notice.
Item {
    id: panel

    required property string labId
    required property string title

    objectName: "settingsPanelPlaceholder"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconData: Icons.lucide("settings")
            color: Theme.text.textSecondary
            size: 48
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: panel.title
            font: Theme.current.font("titleMedium")
            color: Theme.colors.textPrimary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("These settings are not available in this version yet.")
            font: Theme.current.font("bodyMedium")
            color: Theme.text.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
