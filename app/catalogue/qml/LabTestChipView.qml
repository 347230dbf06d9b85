import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A filter chip of the catalogue: its label in its colour and a cross that removes it.
Rectangle {
    id: root

    required property labTestChip chip

    signal removed

    objectName: "labTestChip:" + chip.kind + (chip.value.length > 0 ? ":" + chip.value : "")
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: 14
    color: Qt.alpha(chip.color, 0.12)
    border.width: 1
    border.color: Qt.alpha(chip.color, 0.4)

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 4

        AppText {
            textFormat: Text.PlainText
            text: root.chip.text
            color: Theme.current.textShade(root.chip.color)
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        AbstractButton {
            objectName: "removeChip"
            Accessible.name: qsTr("Remove %1").arg(root.chip.text)
            implicitWidth: 16
            implicitHeight: 16
            onClicked: root.removed()

            contentItem: AppIcon {
                iconData: Icons.lucide("x")
                color: root.chip.color
                size: 12
            }
        }
    }
}
