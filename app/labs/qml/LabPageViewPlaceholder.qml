import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Stands for a view of the lab page that this build does not hold yet: its title and a short
// notice, in a bordered card.
Rectangle {
    id: card

    required property string title
    required property string viewName

    objectName: "labPageViewPlaceholder:" + viewName
    implicitHeight: column.implicitHeight + 48
    radius: 14
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.border

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 8

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            iconData: Icons.lucide("layout-dashboard")
            color: Theme.text.textSecondary
            size: 32
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: card.title
            font: Theme.current.font("titleMedium")
            color: Theme.colors.textPrimary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("This view is not available in this version yet.")
            font: Theme.current.font("bodyMedium")
            color: Theme.text.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
