import QtQuick
import QtQuick.Controls
import Halvo

// "Success Rate" with the rate at the right, over a bar filled to `fraction`.
Item {
    id: rate

    property string rateText
    property real fraction
    property color color

    implicitHeight: caption.implicitHeight + 6 + bar.height

    Label {
        id: caption

        anchors.left: parent.left
        anchors.right: value.left
        anchors.rightMargin: 8
        text: qsTr("Success Rate")
        color: Theme.text.textSecondary
        elide: Text.ElideRight
    }
    Label {
        id: value

        objectName: "rateText"
        anchors.right: parent.right
        textFormat: Text.PlainText
        text: rate.rateText
        font.bold: true
        color: Theme.current.textShade(rate.color)
    }
    Rectangle {
        id: bar

        anchors.bottom: parent.bottom
        width: parent.width
        height: 8
        radius: 4
        color: Qt.alpha(rate.color, 0.15)

        Rectangle {
            width: parent.width * rate.fraction
            height: parent.height
            radius: 4
            color: rate.color
        }
    }
}
