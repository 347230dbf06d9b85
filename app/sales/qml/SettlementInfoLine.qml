import QtQuick
import QtQuick.Controls
import Halvo

// One line of a settlement section: the muted icon, the label taking the free width and the value
// at the end in its colour; a hairline above it when the row asks for one.
Item {
    id: line

    property reportTokens tokens
    property settlementInfoRow row

    objectName: "infoRow:" + row.label
    implicitHeight: (row.dividerAbove ? 13 : 0) + Math.max(28, value.implicitHeight + 8)

    Rectangle {
        visible: line.row.dividerAbove
        width: parent.width
        height: 1
        y: 6
        color: line.tokens.colors.border
    }
    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(28, value.implicitHeight + 8)

        AppIcon {
            id: icon

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            iconData: line.row.icon
            color: line.tokens.colors.textMuted
            size: 16
        }
        Label {
            id: label

            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.right: value.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: line.row.label
            color: Theme.text.textSecondary
            font.pixelSize: 13
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        Label {
            id: value

            objectName: "infoValue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.6)
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            text: line.row.value
            color: Theme.current.textShade(line.row.valueColor)
            font.pixelSize: 13
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
    }
}
