import QtQuick
import QtQuick.Layouts
import Halvo

// The highlighted figure at the top of a read-only sheet: an icon, the label and the value.
Rectangle {
    id: card

    property appIconData icon
    property string label
    property string value
    property color tint: Theme.colors.primary

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 32
    radius: Theme.components.cardRadius
    color: Qt.alpha(card.tint, 0.1)
    border.width: 1
    border.color: Qt.alpha(card.tint, 0.3)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        AppIcon {
            iconData: card.icon
            size: 24
            color: card.tint
        }
        AppText {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: card.label
            color: Theme.colors.textPrimary
            font.pixelSize: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        AppText {
            objectName: "highlightValue"
            textFormat: Text.PlainText
            text: card.value
            color: Theme.current.textShade(card.tint)
            font.pixelSize: 22
            font.weight: Font.Bold
        }
    }
}
