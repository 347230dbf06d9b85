pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// A card of label-and-value rows (orderInfoSheetRow values), with an optional title and thin
// dividers between the rows.
Rectangle {
    id: card

    property string title
    property var rows: []
    property bool dividers: false

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 28
    radius: Theme.components.cardRadius
    color: Theme.colors.card
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, 0.7)

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 10

        Text {
            Layout.fillWidth: true
            visible: card.title.length > 0
            text: card.title
            color: Theme.colors.textPrimary
            font.pixelSize: 14
            font.weight: Font.Bold
        }
        Repeater {
            model: card.rows

            delegate: ColumnLayout {
                id: entry

                required property orderInfoSheetRow modelData
                required property int index

                Layout.fillWidth: true
                spacing: 10

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    visible: card.dividers && entry.index > 0
                    color: Theme.colors.divider
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        Layout.fillWidth: true
                        text: entry.modelData.label
                        color: Theme.colors.textSecondary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "infoValue:" + entry.modelData.label
                        text: entry.modelData.value
                        color: entry.modelData.tone === "accent" ? Theme.colors.primary
                             : entry.modelData.tone === "error" ? Theme.colors.error : Theme.colors.textPrimary
                        font.pixelSize: 13
                        font.weight: entry.modelData.tone.length > 0 ? Font.DemiBold : Font.Medium
                    }
                }
            }
        }
    }
}
