import QtQuick
import QtQuick.Controls
import Halvo

// A choice on a time wheel (a Tumbler's delegate): the current one in `currentColor`, the others
// around it quieter by their shade, not faded, so that every choice shown reads. A tap on it
// emits `chosen`.
Label {
    id: label

    property color currentColor: Theme.colors.textPrimary

    signal chosen

    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: Math.abs(Tumbler.displacement) < 0.5 ? currentColor : Theme.text.textSecondary

    TapHandler {
        onTapped: label.chosen()
    }
}
