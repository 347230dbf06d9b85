import QtQuick
import QtQuick.Controls
import Halvo

// The theme's text button: the label in the primary colour (or `textColor`, in its shade that
// reads on the surface and on its own tint there) and the button text style, a light tint of that
// colour while hovered, focused or pressed.
Button {
    id: control

    property color textColor: Theme.text.primary
    readonly property color veil: control.down ? Qt.alpha(control.textColor, 0.16)
                                               : control.hovered || control.visualFocus ? Qt.alpha(control.textColor, 0.08) : "transparent"

    flat: true
    font: Theme.current.font("button")
    leftPadding: 12
    rightPadding: 12

    contentItem: Label {
        textFormat: Text.PlainText
        text: control.text
        font: control.font
        color: control.enabled ? Theme.current.readable(control.textColor, Qt.tint(Theme.colors.surface, control.veil))
                               : Theme.colors.disabled
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: Theme.components.textButtonRadius
        color: control.veil
    }
}
