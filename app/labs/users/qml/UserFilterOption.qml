import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A row of the user filter: a radio mark and the label, tinted in its colour when selected.
ItemDelegate {
    id: option

    required property userFilterRow row

    signal picked(string value)

    objectName: "userFilterOption:" + row.value
    hoverEnabled: true
    onClicked: option.picked(option.row.value)

    background: Rectangle {
        radius: 10
        color: option.row.selected ? Qt.alpha(option.row.color, 0.1) : "transparent"
    }
    contentItem: RowLayout {
        spacing: 10

        Rectangle {
            implicitWidth: 18
            implicitHeight: 18
            radius: 9
            color: "transparent"
            border.width: 2
            border.color: option.row.selected ? option.row.color : Qt.alpha(Theme.colors.textSecondary, 0.5)

            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                visible: option.row.selected
                color: option.row.color
            }
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: option.row.label
            color: option.row.selected ? Theme.current.textShade(option.row.color) : Theme.colors.textPrimary
            font.bold: option.row.selected
        }
    }
}
