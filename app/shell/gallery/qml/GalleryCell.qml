import QtQuick
import QtQuick.Controls
import Halvo

// One framed sample of the gallery: a caption above a bordered box holding the sample.
Column {
    id: cell

    property string caption
    property real boxHeight: 320
    default property alias sample: box.data

    spacing: 6

    Label {
        width: cell.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: cell.caption
        font: Theme.current.font("labelMedium")
        color: Theme.text.textSecondary
    }

    Rectangle {
        id: box

        width: cell.width
        height: cell.boxHeight
        color: Theme.colors.scaffoldBackground
        border.width: 1
        border.color: Theme.colors.divider
        clip: true
    }
}
