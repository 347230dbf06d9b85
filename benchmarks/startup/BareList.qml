import QtQuick

// A plain list beside the console's order list: as many rows of one text each, as high as the
// console's cards and as far apart.
ListView {
    id: list

    required property int rows
    required property real rowHeight

    objectName: "bareList"
    clip: true
    spacing: 12
    model: list.rows
    delegate: Rectangle {
        id: row

        required property int index

        width: ListView.view.width
        height: list.rowHeight
        color: row.index % 2 ? "#ffffff" : "#f2f2f2"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: "Order " + (row.index + 1)
        }
    }
}
