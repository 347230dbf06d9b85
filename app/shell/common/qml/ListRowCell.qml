import QtQuick
import Halvo

// One cell of a list screen's rows: the screen's card (its children), or in the trailing cell
// the loading cell while the next page loads. As wide as its list.
//
//     delegate: ListRowCell {
//         id: slot
//         required property fooCard row
//         rowHeight: card.implicitHeight
//         loading.text: qsTr("Loading more foos...")
//         FooCard { id: card; width: parent.width; model: slot.row }
//     }
Item {
    id: cell

    required property bool loadingCell
    // The card's height, and the loading cell's.
    property real rowHeight
    property real loadingHeight: more.implicitHeight
    property alias loading: more
    default property alias card: holder.data

    width: ListView.view ? ListView.view.width : 0
    height: cell.loadingCell ? cell.loadingHeight : cell.rowHeight

    Item {
        id: holder

        anchors.fill: parent
        visible: !cell.loadingCell
    }
    ListLoadingCell {
        id: more

        anchors.fill: parent
        visible: cell.loadingCell
    }
}
