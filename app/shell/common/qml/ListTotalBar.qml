import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// Above a list: the total in a pill with its icon while `counted` (not while the first page loads
// or after it failed), and "Clear filters" while `showsClear`.
RowLayout {
    id: bar

    required property appIconData icon
    required property string text
    property string totalName
    property bool counted: true
    property bool showsClear: false
    property string clearName

    signal clear

    spacing: 8

    Rectangle {
        visible: bar.counted
        implicitWidth: totalRow.implicitWidth + 20
        implicitHeight: 28
        radius: 14
        color: Qt.alpha(Theme.colors.primary, 0.1)

        RowLayout {
            id: totalRow

            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                iconData: bar.icon
                color: Theme.colors.primary
                size: 13
            }
            Label {
                objectName: bar.totalName
                textFormat: Text.PlainText
                text: bar.text
                color: Theme.text.primary
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
        }
    }
    Item {
        Layout.fillWidth: true
    }
    AppIconTextButton {
        objectName: bar.clearName
        visible: bar.showsClear
        iconData: Icons.lucide("x")
        text: qsTr("Clear filters")
        textColor: Theme.colors.error
        onClicked: bar.clear()
    }
}
