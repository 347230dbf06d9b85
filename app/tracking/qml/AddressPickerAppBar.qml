import QtQuick
import QtQuick.Controls
import Halvo

// The picker's bar: a back button while the router can pop, the white map icon and the title
// centred on the primary-to-secondary gradient.
DiagonalGradient {
    id: bar

    property string title

    implicitHeight: 56
    begin: Theme.colors.primary
    end: Theme.colors.secondary

    AppIconButton {
        objectName: "pickerBack"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: Router.canPop
        ToolTip.visible: hovered
        ToolTip.text: qsTr("Back")
        onClicked: Router.pop()

        contentItem: AppIcon {
            iconData: Icons.lucide("arrow-left")
            color: "white"
            size: 22
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: Icons.lucide("map")
            color: "white"
            size: 22
        }
        AppText {
            objectName: "pickerTitle"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: bar.title
            color: "white"
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
    }
}
