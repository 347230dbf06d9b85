pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The provider's KPI tiles: a grid of equal tiles that does not scroll of its own.
Grid {
    id: grid

    property reportTokens tokens
    property var kpis: []
    property int tileHeight: 118

    objectName: "kpiGrid"
    spacing: 10

    Repeater {
        model: grid.kpis

        KpiTile {
            required property kpiTileRow modelData

            tile: modelData
            tokens: grid.tokens
            width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
            height: grid.tileHeight
        }
    }
}
