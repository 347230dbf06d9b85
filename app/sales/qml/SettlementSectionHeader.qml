import QtQuick
import QtQuick.Controls
import Halvo

// The section header of the settlement screens: the icon in a small box tinted with the colour,
// the title over the subtitle (when there is one), then the trailing view (the children).
Item {
    id: header

    property reportTokens tokens
    property appIconData icon
    property color tint
    property string title
    property string subtitle
    default property alias trailing: trailingRow.data

    implicitHeight: Math.max(box.height, texts.implicitHeight, trailingRow.implicitHeight)

    Rectangle {
        id: box

        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 10
        color: Qt.alpha(header.tint, 0.12)

        AppIcon {
            anchors.centerIn: parent
            iconData: header.icon
            color: header.tint
            size: 18
        }
    }
    Column {
        id: texts

        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.right: trailingRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Label {
            objectName: "sectionTitle"
            width: parent.width
            textFormat: Text.PlainText
            text: header.title
            color: header.tokens.colors.textPrimary
            font.pixelSize: 16
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            width: parent.width
            visible: header.subtitle.length > 0
            textFormat: Text.PlainText
            text: header.subtitle
            color: header.tokens.text.textMuted
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
    Row {
        id: trailingRow

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
