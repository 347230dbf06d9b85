import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A label over its value, both in the tile's colour on a light tint of it; the value stays on one
// line and ends in an ellipsis when it does not fit.
Rectangle {
    id: root

    property string label
    property string value
    property color tint: Theme.colors.primary

    radius: 8
    color: Qt.alpha(tint, 0.08)
    border.width: 1
    border.color: Qt.alpha(tint, 0.3)

    // Centred from top to bottom: a tile a whole row wide is tall.
    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 10
        spacing: 2

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.label
            color: Theme.current.textShade(Qt.alpha(root.tint, 0.8))
            font.pixelSize: 11
            elide: Text.ElideRight
        }
        Label {
            objectName: "infoTileValue"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.value
            color: Theme.current.textShade(root.tint)
            font.pixelSize: 13
            font.weight: Font.DemiBold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
