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
        spacing: 6

        AppText {
            Layout.fillWidth: true
            visible: card.title.length > 0
            textFormat: Text.PlainText
            text: card.title
            color: Theme.colors.textPrimary
            font.pixelSize: 14
            font.weight: Font.Bold
        }
        Repeater {
            model: card.rows

            delegate: Item {
                id: entry

                required property orderInfoSheetRow modelData
                required property int index

                Layout.fillWidth: true
                implicitHeight: card.dividers ? 36 : 26

                Rectangle {
                    anchors.top: parent.top
                    width: parent.width
                    height: 1
                    visible: card.dividers && entry.index > 0
                    color: Theme.colors.divider
                }
                AppText {
                    anchors.left: parent.left
                    anchors.right: value.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: entry.modelData.label
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
                AppText {
                    id: value

                    objectName: "infoValue:" + entry.modelData.label
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: entry.modelData.value
                    color: entry.modelData.tone === "accent" ? Theme.text.primary
                         : entry.modelData.tone === "error" ? Theme.text.error : Theme.colors.textPrimary
                    font.pixelSize: 13
                    font.weight: entry.modelData.tone.length > 0 ? Font.DemiBold : Font.Medium
                }
            }
        }
    }
}
