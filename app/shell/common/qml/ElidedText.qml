import QtQuick
import QtQuick.Controls

// A text of data (a name, an address, an e-mail, a note), drawn as plain text and cut with an
// ellipsis after `maximumLineCount` lines (one unless set; set `wrapMode` for more): while it is
// cut, hovering it shows the whole text.
Label {
    id: label

    // The width a fixed rule cuts the text at even where there is room beyond it (bind `width` to
    // Math.min(implicitWidth, widthLimit)); none when below 0. The window tests' picture check
    // reads it.
    property real widthLimit: -1

    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    ToolTip.visible: hover.hovered && truncated
    ToolTip.text: text

    HoverHandler {
        id: hover
    }
}
