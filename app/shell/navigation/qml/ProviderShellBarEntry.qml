import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One entry of the bottom bar: the icon in a pill tinted when active, the label below.
Item {
    id: entry

    property string label
    property appIconData iconData
    property bool active

    signal tapped()

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 2

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 52
            Layout.preferredHeight: 28
            radius: 14
            color: entry.active ? Qt.alpha(Theme.colors.primary, 0.15) : "transparent"

            Behavior on color {
                ColorAnimation {
                    duration: 180
                    easing.type: Easing.OutQuad
                }
            }

            AppIcon {
                anchors.centerIn: parent
                iconData: entry.iconData
                color: entry.active ? Theme.colors.primary : Theme.colors.textSecondary
                size: 20
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: entry.label
            font.pixelSize: 12
            font.bold: entry.active
            color: entry.active ? Theme.colors.primary : Theme.colors.textSecondary
        }
    }

    TapHandler {
        onTapped: entry.tapped()
    }
}
