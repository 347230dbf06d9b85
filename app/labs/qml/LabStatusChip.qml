import QtQuick
import Halvo

// A lab's status: a small dot and the label, both in the status colour.
Row {
    id: chip

    property string label
    property color color

    spacing: 6

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: 6
        radius: 3
        color: chip.color
    }
    AppText {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: chip.label
        color: Theme.current.textShade(chip.color)
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
