import QtQuick
import Halvo

// The column of a lab administrator's or assistant's dashboard, top to bottom: quick actions,
// orders, tests, sales and team, recent orders; each section (and its gap) only when its data
// is there.
Item {
    id: view

    property LabRoleDashboardModel model

    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: parent.width

        Item {
            objectName: "quickActionsSection"
            visible: view.model.showsQuickActions
            width: parent.width
            height: quickActions.implicitHeight + view.model.sectionGap

            QuickActionsBar {
                id: quickActions

                width: parent.width
                bar: view.model.quickActionsBar
                onGo: route => view.model.go(route)
            }
        }

        Column {
            objectName: "ordersSection"
            visible: view.model.showsOrders
            width: parent.width
            spacing: view.model.headerGap
            bottomPadding: view.model.sectionGap

            SectionHeader {
                objectName: "ordersHeader"
                width: parent.width
                section: view.model.ordersHeader
                tokens: view.model.tokens
                onAction: view.model.navigate(view.model.ordersHeader.actionRoute)
            }
            StatGrid {
                objectName: "orderGrid"
                width: parent.width
                gridData: view.model.orderGrid
                tokens: view.model.tokens
                onNavigate: link => view.model.navigate(link)
            }
        }

        Column {
            objectName: "testsSection"
            visible: view.model.showsTests
            width: parent.width
            spacing: view.model.headerGap
            bottomPadding: view.model.sectionGap

            SectionHeader {
                objectName: "testsHeader"
                width: parent.width
                section: view.model.testsHeader
                tokens: view.model.tokens
                onAction: view.model.navigate(view.model.testsHeader.actionRoute)
            }
            StatGrid {
                objectName: "testGrid"
                width: parent.width
                gridData: view.model.testGrid
                tokens: view.model.tokens
                onNavigate: link => view.model.navigate(link)
            }
        }

        // Side by side in equal shares and of equal height on desktop and tablet, stacked on
        // mobile, sales first.
        Item {
            id: cards

            readonly property bool inRow: view.model.cardsInRow
            readonly property bool both: view.model.showsSales && view.model.showsTeam
            readonly property real share: both && inRow ? (width - view.model.cardGap) / 2 : width
            readonly property real rowHeight: Math.max(view.model.showsSales ? sales.implicitHeight : 0,
                view.model.showsTeam ? team.implicitHeight : 0)

            objectName: "salesAndTeamSection"
            visible: view.model.showsSalesAndTeam
            width: parent.width
            height: (inRow ? rowHeight : (view.model.showsSales ? sales.implicitHeight : 0)
                    + (view.model.showsTeam ? team.implicitHeight : 0) + (both ? view.model.cardGap : 0))
                + view.model.sectionGap

            SalesCard {
                id: sales

                visible: view.model.showsSales
                width: cards.share
                height: cards.inRow ? cards.rowHeight : implicitHeight
                tokens: view.model.tokens
                sales: view.model.salesCard
                buttonsSideBySide: view.model.salesButtonsSideBySide
                onNavigate: route => view.model.navigate(route)
            }
            UserStatsCard {
                id: team

                visible: view.model.showsTeam
                x: cards.inRow && cards.both ? cards.share + view.model.cardGap : 0
                y: !cards.inRow && cards.both ? sales.implicitHeight + view.model.cardGap : 0
                width: cards.share
                height: cards.inRow ? cards.rowHeight : implicitHeight
                tokens: view.model.tokens
                team: view.model.teamCard
                onNavigate: route => view.model.navigate(route)
            }
        }

        Item {
            objectName: "recentOrdersSection"
            visible: view.model.showsRecentOrders
            width: parent.width
            height: recent.implicitHeight + view.model.endGap

            RecentOrdersList {
                id: recent

                width: parent.width
                tokens: view.model.tokens
                orders: view.model.recentOrders
                onNavigate: route => view.model.navigate(route)
            }
        }
    }
}
