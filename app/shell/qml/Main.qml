import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Page {
    id: root

    Material.theme: Material.Light
    title: qsTr("Halvo Provider")

    Label {
        anchors.centerIn: parent
        text: root.title
        font.pixelSize: 28
        font.weight: Font.DemiBold
    }
}
