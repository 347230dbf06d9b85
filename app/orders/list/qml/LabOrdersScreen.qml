pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// A lab's orders: the search and filter bar, the count and "Clear filters", then the skeleton,
// the error view, an empty state or the cards, ten at a time, the next page asked for near the
// end; pulling the list down or "Refresh" starts again. Narrow pages carry the drawer.
ShellPage {
    id: page

    required property string labId
    readonly property bool denied: orders.signedIn && !orders.canView

    objectName: "LabOrdersScreen"
    title: orders.title
    header: page.denied ? null : appBar
    background: Rectangle {
        color: Theme.colors.background
    }

    property CustomAppBar appBar: CustomAppBar {
        media: page.media
        shellScope: page.shellScope
        drawer: orders.wide ? null : drawer
        title: page.title
        actions: [
            AppBarRefreshButton {
                objectName: "ordersRefresh"
                onClicked: orders.reload()
            }
        ]
    }

    LabOrdersScreenState {
        id: orders

        labId: page.labId
        view: page
        pageWidth: page.media ? page.media.screenWidth : page.width
        Component.onCompleted: start(Router.currentQuery)
    }

    CustomDrawer {
        id: drawer

        available: !orders.wide
    }

    ProgressSpinner {
        anchors.centerIn: parent
        visible: !orders.signedIn
    }

    AccessDeniedScaffold {
        anchors.fill: parent
        visible: page.denied
        media: page.media
        shellScope: page.shellScope
        drawer: orders.wide ? null : drawer
        title: qsTr("Access Denied")
        appBarTitle: orders.title
        message: "You don’t have permission to view orders."
    }

    ListScreenFrame {
        anchors.fill: parent
        anchors.margins: orders.wide ? 16 : 12
        visible: orders.signedIn && orders.canView
        screen: orders
        searchName: "ordersSearch"
        searchClearName: "ordersSearchClear"
        searchHeight: 46
        searchHint: orders.searchHint
        barControls: LabOrdersFilterButton {
            screen: orders
        }
        header: ListTotalBar {
            Layout.fillWidth: true
            icon: Icons.lucide("shopping-bag")
            totalName: "ordersTotal"
            text: orders.totalText
            counted: orders.counted
            showsClear: orders.showsClearFilters
            clearName: "ordersClearFilters"
            onClear: orders.resetAllFilters()
        }
        skeleton: OrderListSkeleton {
            anchors.fill: parent
            count: 5
            wide: orders.wide
        }
        errorName: "ordersError"
        errorTitle: qsTr("Couldn't load orders")
        emptyName: "ordersEmpty"
        emptyIcon: orders.emptyIcon
        emptyTitle: orders.emptyTitle
        emptyMessage: orders.emptyMessage
        emptyActionLabel: orders.emptyActionLabel
        emptyActionIcon: Icons.lucide("x")
        onEmptyAction: orders.emptyAction()
        list.objectName: "ordersList"
        list.spacing: 12
        list.boundsBehavior: Flickable.DragOverBounds

        delegate: ListRowCell {
            id: slot

            required property labOrderRow row

            rowHeight: cardView.implicitHeight
            loading.objectName: "ordersLoadingMore"
            loading.text: qsTr("Loading more orders...")

            LabOrderCardWidget {
                id: cardView

                x: orders.wide ? 4 : 0
                width: parent.width - 2 * x
                row: slot.row
                list: orders
            }
        }
    }
}
