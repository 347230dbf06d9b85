import QtQuick
import QtQuick.Controls
import Halvo

// A text tab of the single test page: the text in a vertically scrolling area.
Flickable {
    id: root

    property string text
    property int margin: 16

    contentWidth: width
    contentHeight: body.implicitHeight + 2 * margin
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {
    }

    Label {
        id: body

        objectName: "testTabText"
        x: root.margin
        y: root.margin
        width: root.width - 2 * root.margin
        textFormat: Text.PlainText
        text: root.text
        color: Theme.colors.textPrimary
        font.pixelSize: 15
        lineHeight: 1.6
        wrapMode: Text.Wrap
    }
}
