import QtQuick
import QtQuick.Controls

// A row or tile that opens or chooses something on a tap: it takes Tab, passes what it shows as
// its `text` (the name assistive technology reads, drawn by the content item), and answers the
// press action as a click.
//
//     AppItemDelegate { text: row.title; onClicked: ...; contentItem: RowLayout { ... } }
ItemDelegate {
    id: control

    focusPolicy: Qt.StrongFocus
    Accessible.onPressAction: control.clicked()
}
