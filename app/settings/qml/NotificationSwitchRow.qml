import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One notification of a channel: a person glyph, the role, "Disabled" under it when the switch is
// locked, and the switch.
Rectangle {
    id: root

    property notificationRow row
    property bool active
    property string disabledText

    signal switched(bool on)

    objectName: "notification:" + row.id
    implicitHeight: 64
    radius: 10
    color: Theme.colors.surface
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.25)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 12

        Rectangle {
            implicitWidth: 36
            implicitHeight: 36
            radius: 18
            color: Qt.alpha(Theme.colors.primary, 0.1)

            AppIcon {
                anchors.centerIn: parent
                iconData: Icons.lucide("user")
                color: Theme.colors.primary
                size: 18
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.row.role
                font: Theme.current.font("bodyLarge")
                color: Theme.colors.textPrimary
                elide: Text.ElideRight
            }
            Label {
                objectName: "notificationDisabled"
                visible: root.row.disabled
                textFormat: Text.PlainText
                text: root.disabledText
                font: Theme.current.font("bodySmall")
                color: Theme.text.error
            }
        }
        Switch {
            objectName: "notificationSwitch"
            Accessible.name: root.row.role
            checked: root.active
            enabled: !root.row.disabled
            onToggled: root.switched(checked)
        }
    }
}
