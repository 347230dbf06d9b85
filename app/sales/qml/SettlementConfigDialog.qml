pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The read-only settlement configuration: one row per entry (icon, label, value on one line) and
// "Close".
AppDialog {
    id: dialog

    property reportTokens tokens
    property var entries: []

    objectName: "settlementConfigDialog"
    title: qsTr("Settlement Configuration")
    parent: Overlay.overlay
    width: Math.min(480 + 2 * padding, parent ? parent.width - 48 : 528)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: Row {
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        spacing: 10

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: Icons.lucide("settings")
            color: dialog.tokens.colors.primary
            size: 22
        }
        Label {
            objectName: "dialogTitle"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: dialog.title
            font: Theme.current.font("titleLarge")
            color: Theme.colors.textPrimary
        }
    }

    contentItem: Column { // qmllint disable deferred-property-id
        id: entryColumn

        spacing: 2

        Repeater {
            model: dialog.entries

            Item {
                id: entryRow

                required property settlementConfigEntry modelData

                objectName: "configEntry"
                width: entryColumn.width
                height: 40

                AppIcon {
                    id: entryIcon

                    anchors.verticalCenter: parent.verticalCenter
                    iconData: entryRow.modelData.icon
                    color: Theme.text.textSecondary
                    size: 18
                }
                Label {
                    id: entryLabel

                    objectName: "configLabel"
                    anchors.left: entryIcon.right
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 150
                    textFormat: Text.PlainText
                    text: entryRow.modelData.label
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
                ElidedText {
                    objectName: "configValue"
                    anchors.left: entryLabel.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: entryRow.modelData.value
                    color: dialog.tokens.colors.textPrimary
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        padding: 12
        background: null

        AppTextButton {
            objectName: "closeConfiguration"
            text: qsTr("Close")
            onClicked: dialog.close()
        }
    }
}
