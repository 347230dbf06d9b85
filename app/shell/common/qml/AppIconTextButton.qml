import QtQuick
import QtQuick.Controls
import Halvo

// A button with an icon before its label: outlined (a border, no fill) or filled (`fillColor`),
// with the theme's button text style and radius, at least 44 high. An opaque fill is drawn in
// the shade its label reads on; a label on a clear or light fill in the shade that reads there.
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
    readonly property bool opaqueFill: fillColor.a === 1
    readonly property color drawnFill: opaqueFill ? Theme.current.readable(fillColor, textColor) : fillColor
    readonly property color drawnText: opaqueFill ? textColor : Theme.current.readable(textColor, fillColor)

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
            color: control.drawnText
        }

        Label {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: control.text
            font: control.font
            color: control.drawnText
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 44
        radius: Theme.components.buttonRadius
        color: control.down ? Qt.tint(control.drawnFill, Qt.alpha(control.drawnText, 0.16))
                            : control.hovered || control.visualFocus ? Qt.tint(control.drawnFill, Qt.alpha(control.drawnText, 0.08)) : control.drawnFill
        border.width: control.borderColor.a > 0 ? 1 : 0
        border.color: control.borderColor
    }
}
