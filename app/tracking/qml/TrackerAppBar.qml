import QtQuick
import QtQuick.Controls
import Halvo

// The tracker's bar: a back button while the router can pop, the white map pin and the title
// centred on the primary-to-secondary gradient, and the full-screen toggle.
DiagonalGradient {
    id: bar

    property string title
    property string toggleTooltip

    signal toggleRequested

    implicitHeight: 56
    begin: Theme.colors.primary
    end: Theme.colors.secondary

    AppIconButton {
        objectName: "trackerBack"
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
            iconData: Icons.lucide("map-pin")
            color: "white"
            size: 22
        }
        AppText {
            objectName: "trackerTitle"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: bar.title
            color: "white"
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
    }

    TrackerFullScreenToggle {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        fullScreen: false
        tooltip: bar.toggleTooltip
        onToggled: bar.toggleRequested()
    }
}
