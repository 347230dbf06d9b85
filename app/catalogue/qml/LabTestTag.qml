import QtQuick
import Halvo

// A small tag of a test card: the label in its colour on a light tint, with a thin border.
Rectangle {
    id: root

    property string label
    property color tint: Theme.colors.primary

    implicitWidth: text.implicitWidth + 12
    implicitHeight: text.implicitHeight + 6
    radius: 6
    color: Qt.alpha(tint, 0.1)
    border.width: 1
    border.color: Qt.alpha(tint, 0.4)

    AppText {
        id: text

        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: root.label
        color: Theme.current.textShade(root.tint)
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
