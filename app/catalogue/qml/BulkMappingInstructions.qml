pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A box of instructions: the heading, then one line per entry after a bullet.
Rectangle {
    id: box

    property var lines: []

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Qt.alpha(Theme.colors.info, 0.08)
    border.color: Qt.alpha(Theme.colors.info, 0.3)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        RowLayout {
            spacing: 8

            AppIcon {
                iconData: Icons.lucide("info")
                color: Theme.colors.info
                size: 18
            }
            Label {
                text: qsTr("Instructions")
                font.bold: true
                color: Theme.colors.textPrimary
            }
        }
        Repeater {
            model: box.lines

            delegate: Label {
                required property string modelData

                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: "• " + modelData
                color: Theme.text.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
