pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// Statistic tiles row by row in the grid's columns, all of one height; it takes only the
// height its rows need (none without tiles) and does not scroll of its own.
Grid {
    id: grid

    property statGridData gridData
    property reportTokens tokens

    signal navigate(string link)

    objectName: "statGrid"
    columns: Math.max(1, grid.gridData.columns)
    spacing: grid.gridData.spacing
    height: grid.gridData.height
    visible: grid.gridData.rows > 0

    Repeater {
        model: grid.gridData.tiles

        StatCard {
            required property statTile modelData

            tile: modelData
            tokens: grid.tokens
            width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
            height: grid.gridData.tileHeight
            onNavigate: link => grid.navigate(link)
        }
    }
}
