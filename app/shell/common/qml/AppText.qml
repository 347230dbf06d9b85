import QtQuick

// The application's text item, in place of a plain Text: assistive technology reads it as static
// text with what it shows (a plain Text is not in the accessibility tree, a Label is). Plain text
// unless set otherwise: data is never markup.
//
//     AppText { text: card.idText; color: Theme.colors.textPrimary; font.pixelSize: 14 }
Text {
    id: label

    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text
}
