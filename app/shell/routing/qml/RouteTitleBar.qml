import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvo

// A plain page bar: a back button while the router can pop, an optional drawer button, the title.
ToolBar {
    id: bar

    Material.background: Theme.components.appBarBackground
    Material.foreground: Theme.components.appBarForeground

    property string title
    property bool showsDrawerButton: false

    signal drawerRequested

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 16
        spacing: 4

        ToolButton {
            visible: Router.canPop
            text: "\u2039"
            font.pixelSize: 28
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Back")
            onClicked: Router.pop()
        }
        ToolButton {
            visible: bar.showsDrawerButton
            text: "\u2630"
            font.pixelSize: 20
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Open drawer")
            onClicked: bar.drawerRequested()
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            textFormat: Text.PlainText
            text: bar.title
            elide: Text.ElideRight
            font.pixelSize: 22
        }
    }
}
