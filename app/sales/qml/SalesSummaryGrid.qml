pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The report's statistics: a grid of equal tiles in server order that does not scroll of its
// own, 4 columns on desktop and 2 otherwise, each as high as its width allows by the ratio.
Grid {
    id: grid

    required property LabSalesReportScreenState report
    readonly property real tileWidth: (width - (columns - 1) * spacing) / columns

    objectName: "salesSummaryGrid"
    columns: report.kpiColumns
    spacing: 10

    Repeater {
        model: grid.report.stats

        KpiTile {
            required property kpiTileRow modelData

            objectName: "salesKpiTile"
            compact: true
            tile: modelData
            tokens: grid.report.tokens
            width: grid.tileWidth
            height: grid.tileWidth / grid.report.kpiAspect
        }
    }
}
