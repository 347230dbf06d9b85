import QtQuick
import QtQuick.Controls
import Halvo

// A button with an icon before its label: outlined (a border, no fill) or filled (`fillColor`),
// with the theme's button text style and radius, at least 44 high.
//
//     AppIconTextButton { iconData: Icons.lucide("refresh-cw"); text: qsTr("Try again") }
//     AppIconTextButton { fillColor: Theme.colors.accent; textColor: "white"; ... }
Button {
    id: control

    property appIconData iconData
    property real iconSize: 18
    property color textColor: Theme.colors.primary
    property color fillColor: "transparent"
    property color borderColor: "transparent"

    font: Theme.current.font("button")
    leftPadding: 20
    rightPadding: 20
    topPadding: 10
    bottomPadding: 10

    contentItem: Row {
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: control.iconData
            size: control.iconSize
            color: control.textColor
        }

        Label {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: control.text
            font: control.font
            color: control.textColor
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 44
        radius: Theme.components.buttonRadius
        color: control.down ? Qt.tint(control.fillColor, Qt.alpha(control.textColor, 0.16))
                            : control.hovered || control.visualFocus ? Qt.tint(control.fillColor, Qt.alpha(control.textColor, 0.08)) : control.fillColor
        border.width: control.borderColor.a > 0 ? 1 : 0
        border.color: control.borderColor
    }
}
