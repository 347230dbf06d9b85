import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// "Success Rate" with the rate at the right, over a bar filled to `fraction`.
ColumnLayout {
    id: rate

    property string rateText
    property real fraction
    property color color

    spacing: 6

    RowLayout {
        Layout.fillWidth: true

        Label {
            Layout.fillWidth: true
            text: qsTr("Success Rate")
            color: Theme.colors.textSecondary
        }
        Label {
            objectName: "rateText"
            text: rate.rateText
            font.bold: true
            color: rate.color
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 8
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
