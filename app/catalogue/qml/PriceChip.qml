import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A price ("₹" and whole rupees) over its label, in the chip's colour on a light tint of it.
Rectangle {
    id: root

    property string label
    property string amount
    property color tint: Theme.colors.primary

    implicitHeight: column.implicitHeight + 12
    radius: 8
    color: Qt.alpha(tint, 0.1)

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        spacing: 0

        Label {
            Layout.alignment: Qt.AlignHCenter
            textFormat: Text.PlainText
            text: root.amount
            color: Theme.current.textShade(root.tint)
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            textFormat: Text.PlainText
            text: root.label
            color: Theme.current.textShade(Qt.alpha(root.tint, 0.8))
            font.pixelSize: 10
        }
    }
}
