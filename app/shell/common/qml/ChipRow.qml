import QtQuick
import Halvo

// A row of chips that scrolls sideways when it does not fit: dragged, by the wheel (a vertical
// turn too, until the row's end; then the page scrolls on) and to the chip the keyboard's focus
// goes to, with a fade at each edge past which it holds more chips. `ground` is what it lies on.
//
//     ChipRow {
//         width: parent.width
//         height: 36
//         contentWidth: chips.width
//         ground: Theme.colors.card
//         Row { id: chips; Repeater { ... } }
//     }
Flickable {
    id: row

    property color ground: Theme.colors.background

    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    SidewaysWheel {
        flickable: row
    }
    ScrollEdges {
        flickable: row
        color: row.ground
    }
}
