import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A full-width card with a rounded border: the title in bold, an optional icon at the far end
// of the title line, then the content.
Rectangle {
    id: card

    property string title
    property appIconData iconData
    property bool showsIcon: false
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.colors.card
    border.color: Theme.colors.border

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.title
                font.bold: true
                font.pixelSize: 15
                color: Theme.colors.textPrimary
            }
            AppIcon {
                visible: card.showsIcon
                iconData: card.iconData
                color: Theme.text.textSecondary
                size: 18
            }
        }

        ColumnLayout {
            id: body

            Layout.fillWidth: true
            spacing: 12
        }
    }
}
