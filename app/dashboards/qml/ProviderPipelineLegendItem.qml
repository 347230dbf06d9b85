import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One entry of the pipeline legend: the stage's colour, label and count; a tap asks to go to
// the stage's route.
ItemDelegate {
    id: item

    property legendEntryRow entry
    property reportTokens tokens

    signal tapped(string route)

    objectName: "legendEntry:" + entry.label
    implicitHeight: 32
    leftPadding: 6
    rightPadding: 6
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: entry.route.length > 0
    onClicked: item.tapped(item.entry.route)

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
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: item.entry.label
            color: item.tokens.colors.textSecondary
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            textFormat: Text.PlainText
            text: item.entry.count
            color: item.tokens.colors.textPrimary
            font.pixelSize: 12
            font.bold: true
        }
    }
}
