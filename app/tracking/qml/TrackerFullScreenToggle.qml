import QtQuick
import QtQuick.Controls
import Halvo

// The full-screen toggle: an expand glyph, or a shrink glyph in full screen.
AppIconButton {
    id: toggle

    property bool fullScreen
    property string tooltip
    property color glyphColor: "white"

    signal toggled

    objectName: "trackerFullScreenToggle"
    ToolTip.visible: hovered
    ToolTip.text: toggle.tooltip
    onClicked: toggle.toggled()

    contentItem: Text {
        textFormat: Text.PlainText
        text: toggle.fullScreen ? "\ue5d1" : "\ue5d0"
        color: toggle.glyphColor
        font.family: Icons.materialFamily
        font.pixelSize: 26
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
