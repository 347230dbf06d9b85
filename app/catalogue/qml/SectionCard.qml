import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// A titled card of the single test page: the title beside a small icon on a square tinted in
// the card's colour, the content 12 below it, on the surface colour with a faint border.
Rectangle {
    id: root

    property string title
    property appIconData iconData
    property color tint: Theme.colors.primary
    default property alias content: body.data
    // The space between the card's edge and its content, on every side.
    readonly property int inset: 16

    implicitHeight: column.implicitHeight + 2 * inset
    radius: 16
    color: Theme.colors.surface
    border.width: 1
    border.color: Qt.alpha(Theme.colors.border, Theme.dark ? 0.5 : 0.6)

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.inset
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                implicitWidth: 28
                implicitHeight: 28
                radius: 8
                color: Qt.alpha(root.tint, 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    iconData: root.iconData
                    color: root.tint
                    size: 16
                }
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.title
                color: Theme.colors.textPrimary
                font.pixelSize: 16
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }

        ColumnLayout {
            id: body

            Layout.fillWidth: true
            spacing: 12
        }
    }
}
