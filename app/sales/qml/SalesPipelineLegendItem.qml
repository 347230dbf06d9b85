import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One stage of the revenue pipeline's legend: its colour, label and share, and its money over
// the whole share; a tap asks to go to the stage's link.
ItemDelegate {
    id: item

    property revenueLegendEntry entry
    property reportTokens tokens

    signal tapped(string link)

    objectName: "revenueStage:" + entry.label
    implicitHeight: 44
    leftPadding: 6
    rightPadding: 6
    topPadding: 2
    bottomPadding: 2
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
                color: item.tokens.colors.textPrimary
                font.pixelSize: 12
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                width: parent.width
                textFormat: Text.PlainText
                text: item.entry.share
                color: item.tokens.colors.textSecondary
                font.pixelSize: 11
            }
        }
        Column {
            spacing: 1

            Label {
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: item.entry.amount
                color: Theme.current.textShade(item.entry.color)
                font.pixelSize: 12
                font.bold: true
            }
            Label {
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: item.entry.wholeShare
                color: Theme.current.textShade(item.entry.color)
                font.pixelSize: 11
            }
        }
    }
}
