pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The invoice and the report side by side: sent or pending, the detail line, and a button that
// opens a sent document with a file.
SettlementDetailCard {
    id: card

    property var tiles: []

    signal openDocument(int index)

    objectName: "documentsSection"
    icon: Icons.lucide("folder-open")
    tint: tokens.colors.primary
    title: qsTr("Documents")
    subtitle: qsTr("Invoice & report status")

    Row {
        id: tileRow

        width: parent.width
        spacing: 12

        Repeater {
            model: card.tiles

            Rectangle {
                id: tile

                required property settlementDocTile modelData
                required property int index

                objectName: "docTile:" + modelData.label
                width: (tileRow.width - tileRow.spacing) / 2
                height: Math.max(texts.implicitHeight, box.height) + 24
                radius: 10
                color: card.tokens.colors.surface
                border.width: 1
                border.color: card.tokens.colors.border

                Rectangle {
                    id: box

                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    radius: 8
                    color: Qt.alpha(tile.modelData.tint, 0.12)

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: tile.modelData.icon
                        color: tile.modelData.tint
                        size: 18
                    }
                }
                Column {
                    id: texts

                    anchors.left: box.right
                    anchors.leftMargin: 10
                    anchors.right: open.visible ? open.left : parent.right
                    anchors.rightMargin: open.visible ? 4 : 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Label {
                        width: parent.width
                        textFormat: Text.PlainText
                        text: tile.modelData.label
                        color: card.tokens.colors.textPrimary
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "docStatus"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: tile.modelData.statusText
                        color: Theme.text.textSecondary
                        font.pixelSize: 12
                    }
                    Label {
                        objectName: "docDetail"
                        visible: tile.modelData.detail.length > 0
                        width: parent.width
                        textFormat: Text.PlainText
                        text: tile.modelData.detail
                        color: card.tokens.text.textMuted
                        font.pixelSize: 11
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
                AppIconButton {
                    id: open

                    objectName: "openDocument:" + tile.modelData.label
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    visible: tile.modelData.canOpen
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Open")
                    onClicked: card.openDocument(tile.index)

                    contentItem: AppIcon {
                        iconData: Icons.lucide("eye")
                        color: card.tokens.colors.primary
                        size: 18
                    }
                }
            }
        }
    }
}
