import QtQuick
import Halvo
import QtQuick.Layouts

// A label above its value beside a tinted icon box; in the light theme a thin line in the colour
// separates stacked rows.
Item {
    id: row

    property appIconData icon
    property string label
    property string value
    property color color: Theme.colors.primary
    property bool compact: false
    property bool isLight: true

    implicitHeight: layout.implicitHeight + 12

    RowLayout {
        id: layout

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Rectangle {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.alignment: Qt.AlignTop
            radius: 6
            color: Qt.alpha(row.color, 0.12)

            AppIcon {
                anchors.centerIn: parent
                iconData: row.icon
                color: row.color
                size: 14
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2

            AppText {
                width: parent.width
                textFormat: Text.PlainText
                text: row.label
                color: Theme.current.textShade(row.color)
                font.pixelSize: 11
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                textFormat: Text.PlainText
                text: row.value
                color: Theme.colors.textPrimary
                font.pixelSize: row.compact ? 13 : 14
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        visible: row.isLight
        color: Qt.alpha(row.color, 0.1)
    }
}
