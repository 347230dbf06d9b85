import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One stage of a pipeline legend: its colour, label and figure; a detailed entry (the sales
// report's) also shows its share under the label and its whole share under the figure, in the
// stage's colour. A tap asks to go to the stage's link.
AppItemDelegate {
    id: item

    property legendEntryRow entry
    property reportTokens tokens
    property bool detailed: false

    signal tapped(string link)

    objectName: "legendEntry:" + entry.label
    text: entry.label
    focusPolicy: entry.link.length > 0 ? Qt.StrongFocus : Qt.NoFocus
    implicitHeight: detailed ? 44 : 32
    leftPadding: 6
    rightPadding: 6
    topPadding: detailed ? 2 : 0
    bottomPadding: detailed ? 2 : 0
    hoverEnabled: entry.link.length > 0
    onClicked: item.tapped(item.entry.link)

    background: Rectangle {
        radius: 8
        color: item.hovered ? Qt.rgba(item.entry.color.r, item.entry.color.g, item.entry.color.b, 0.08)
            : "transparent"
    }

    contentItem: RowLayout {
        spacing: 8

        Rectangle {
            implicitWidth: 10
            implicitHeight: 10
            radius: 3
            color: item.entry.color
        }
        Column {
            Layout.fillWidth: true
            spacing: 1

            Label {
                width: parent.width
                textFormat: Text.PlainText
                text: item.entry.label
                color: item.detailed ? item.tokens.colors.textPrimary : Theme.text.textSecondary
                font.pixelSize: 12
                font.weight: item.detailed ? Font.DemiBold : Font.Normal
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                visible: item.detailed
                width: parent.width
                textFormat: Text.PlainText
                text: item.entry.share
                color: Theme.text.textSecondary
                font.pixelSize: 11
            }
        }
        Column {
            spacing: 1

            Label {
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: item.entry.figure
                color: item.detailed ? Theme.current.textShade(item.entry.color) : item.tokens.colors.textPrimary
                font.pixelSize: 12
                font.bold: true
            }
            Label {
                visible: item.detailed
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: item.entry.wholeShare
                color: Theme.current.textShade(item.entry.color)
                font.pixelSize: 11
            }
        }
    }
}
