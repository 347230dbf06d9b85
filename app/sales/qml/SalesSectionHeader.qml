import QtQuick
import QtQuick.Controls
import Halvo

// The header of a sales report card: the icon in a small rounded box tinted with the colour, the
// title (bold) over the subtitle (small, muted), then the trailing view when given.
Item {
    id: header

    property reportTokens tokens
    property appIconData icon
    property color color
    property string title
    property string subtitle
    default property alias trailing: trailingRow.data

    implicitHeight: Math.max(38, titles.implicitHeight, trailingRow.implicitHeight)

    Rectangle {
        id: box

        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        radius: 10
        color: Qt.rgba(header.color.r, header.color.g, header.color.b, header.tokens.light ? 0.1 : 0.18)

        AppIcon {
            anchors.centerIn: parent
            iconData: header.icon
            color: header.color
            size: 18
        }
    }
    Column {
        id: titles

        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.right: trailingRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Label {
            width: parent.width
            textFormat: Text.PlainText
            text: header.title
            color: header.tokens.colors.textPrimary
            font.pixelSize: 15
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            objectName: "sectionSubtitle"
            width: parent.width
            visible: text.length > 0
            textFormat: Text.PlainText
            text: header.subtitle
            color: Theme.text.textSecondary
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Row {
        id: trailingRow

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
    }
}
