import QtQuick
import Halvo

// A pill of the order header: an optional icon and the text in its colour on a tint of it.
Rectangle {
    id: pill

    property string text
    property color tint: Theme.colors.primary
    property appIconData icon

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 26
    radius: 13
    color: Qt.alpha(pill.tint, 0.12)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 6

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: pill.icon.codePoint !== 0
            iconData: pill.icon
            color: pill.tint
            size: 13
        }
        Text {
            objectName: "pillText"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.tint
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
