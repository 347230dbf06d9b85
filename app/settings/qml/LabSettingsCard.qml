import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One setting card: the glyph in its accent on an accent tint and a chevron, the title on one
// line and the description on at most two. The whole card takes clicks and the keyboard.
AppItemDelegate {
    id: control

    property labSettingsCard card

    objectName: "settingsCard:" + card.title
    text: card.title
    Accessible.description: card.description
    padding: 16
    implicitHeight: 132
    hoverEnabled: true

    background: Rectangle {
        radius: 14
        color: control.down ? Theme.colors.pressed : control.hovered ? Theme.colors.hover : Theme.colors.surface
        border.width: 1
        border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.18)
    }

    contentItem: ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 10
                color: control.card.accentTint

                AppIcon {
                    anchors.centerIn: parent
                    iconData: control.card.icon
                    color: control.card.accent
                    size: 22
                }
            }
            Item {
                Layout.fillWidth: true
            }
            AppIcon {
                iconData: Icons.lucide("chevron-right")
                color: Theme.text.textSecondary
                size: 18
            }
        }
        Label {
            objectName: "settingsCardTitle"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: control.card.title
            font: Theme.current.font("titleSmall")
            color: Theme.colors.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            Layout.fillWidth: true
            Layout.fillHeight: true
            textFormat: Text.PlainText
            text: control.card.description
            font: Theme.current.font("bodySmall")
            color: Theme.text.textSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            maximumLineCount: 2
            verticalAlignment: Text.AlignTop
        }
    }
}
