pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The order page's content top to bottom: the header, the actions card, the timeline (when the
// order has one) and the card grid, each card told the order and the theme.
Column {
    id: column

    required property SingleOrderScreenState screen
    readonly property bool isLight: !Theme.dark

    spacing: 16

    OrderHeaderWidget {
        width: column.width
        order: column.screen.order
        isDesktop: column.screen.isDesktop
        isLight: column.isLight
    }
    OrderActionsCard {
        width: column.width
        order: column.screen.order
        isLight: column.isLight
        page: column.screen
    }
    OrderTimelineSection {
        width: column.width
        visible: column.screen.showsTimeline
        order: column.screen.order
        isLight: column.isLight
        isDesktop: column.screen.isDesktop
    }
    Repeater {
        model: column.screen.gridRows

        delegate: Row {
            id: gridRow

            required property orderGridRow modelData

            objectName: "orderGridRow"
            width: column.width
            spacing: 16

            Repeater {
                model: gridRow.modelData.columns

                delegate: Column {
                    id: gridColumn

                    required property orderGridColumn modelData

                    objectName: "orderGridColumn"
                    width: (gridRow.width - gridRow.spacing * (gridRow.modelData.columns.length - 1))
                        * modelData.share / gridRow.modelData.shares
                    spacing: 16

                    Repeater {
                        model: gridColumn.modelData.cards

                        delegate: OrderCardCell {
                            required property string modelData

                            width: gridColumn.width
                            card: modelData
                            order: column.screen.order
                            isLight: column.isLight
                            isMobile: column.screen.isMobile
                            isTrackerRunning: column.screen.isTrackerRunning
                            currentUserId: column.screen.currentUserId
                            page: column.screen
                        }
                    }
                }
            }
        }
    }
}
