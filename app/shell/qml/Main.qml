import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Halvo

Page {
    id: root

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    Material.background: Theme.scaffoldBackground
    Material.foreground: Theme.textPrimary
    font.family: Theme.fontFamily
    title: qsTr("Halvo Provider")

    Label {
        anchors.centerIn: parent
        text: root.title
        font.pixelSize: 28
        font.weight: Font.DemiBold
    }
}
