import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A number over its caption, in the stat's colour; `compact` for the sheets' small tiles.
Rectangle {
    id: chip

    required property bulkMappingStat stat
    property bool compact: false

    implicitHeight: column.implicitHeight + (compact ? 12 : 20)
    radius: 10
    color: Qt.alpha(chip.stat.color, 0.08)

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 0

        Label {
            objectName: "statValue"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: chip.stat.value
            font.bold: true
            font.pixelSize: chip.compact ? 15 : 22
            color: Theme.current.textShade(chip.stat.color)
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: chip.stat.caption
            font.pixelSize: chip.compact ? 11 : 12
            color: Theme.text.textSecondary
        }
    }
}
