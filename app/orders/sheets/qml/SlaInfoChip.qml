import QtQuick
import QtQuick.Layouts
import Halvo

// A small tinted chip: an icon, a value cut with an ellipsis and a caption, all in `tint`.
Rectangle {
    id: chip

    property string icon
    property string value
    property string caption
    property color tint: "grey"

    implicitHeight: row.implicitHeight + 10
    implicitWidth: row.implicitWidth + 16
    radius: 8
    color: Qt.alpha(chip.tint, 0.08)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 5

        AppIcon {
            iconData: Icons.lucide(chip.icon)
            size: 13
            color: chip.tint
        }
        AppText {
            objectName: "chipValue"
            // Shrinks to the room left (the filler gives first), without reading the row's width.
            Layout.fillWidth: true
            Layout.minimumWidth: 20
            Layout.maximumWidth: implicitWidth
            textFormat: Text.PlainText
            text: chip.value
            color: Theme.current.textShade(chip.tint)
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        AppText {
            id: caption

            textFormat: Text.PlainText
            text: chip.caption
            color: Theme.current.textShade(Qt.alpha(chip.tint, 0.8))
            font.pixelSize: 11
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
