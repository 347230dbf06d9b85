import QtQuick
import QtQuick.Controls
import Halvo

// A settlement's status badge: the label, small and bold in the status colour, on a pill filled
// with that colour made translucent and outlined in it.
Rectangle {
    id: badge

    property string label
    property color tint

    objectName: "statusBadge"
    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 6
    radius: height / 2
    color: Qt.alpha(tint, 0.12)
    border.width: 1
    border.color: Qt.alpha(tint, 0.45)

    Label {
        id: text

        objectName: "statusLabel"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: badge.label
        color: Theme.current.textShade(badge.tint)
        font.pixelSize: 11
        font.bold: true
        maximumLineCount: 1
    }
}
