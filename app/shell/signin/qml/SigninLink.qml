import QtQuick
import QtQuick.Controls
import Halvo

// A text link of the sign-in pages: Tab reaches it, a click, Space or Enter follows it.
AbstractButton {
    id: link

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: link.clicked()
    Keys.onEnterPressed: link.clicked()
    contentItem: Label {
        textFormat: Text.PlainText
        text: link.text
        color: Theme.text.primary
        font.weight: Font.DemiBold
        font.underline: link.visualFocus || link.hovered
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
