import QtQuick
import QtQuick.Controls
import Halvo

// The provider dashboard ("/dashboard"): the skeleton while the first load runs, the error state
// when it failed, else the greeting header over the KPI tiles, the lab pipeline and the
// provider's businesses, refreshed by the header's button or by pulling the page down.
ShellPage {
    id: page

    objectName: "ProviderDashboardScreen"
    title: qsTr("Dashboard")

    background: Rectangle {
        color: screenState.tokens.colors.background
    }

    ProviderDashboardScreenState {
        id: screenState

        media: page.media
        Component.onCompleted: load()
    }

    // Made while it shows, gone once the dashboard is in.
    Loader {
        anchors.fill: parent
        active: screenState.contentArea === ScreenState.Loading
        sourceComponent: DashboardSkeleton {
            objectName: "dashboardSkeleton"
            wide: screenState.wide // qmllint disable unqualified
            tileCount: 4
        }
    }

    ErrorState {
        objectName: "dashboardError"
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Error
        title: screenState.errorTitle
        error: screenState.errorMessage
        onRetry: screenState.fetchContent()
    }

    ReportRefreshFrame {
        objectName: "dashboardContent"
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Content
        flickable: scroller
        refreshing: screenState.refreshing
        onRefreshRequested: screenState.reload()

        Flickable {
            id: scroller

            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.DragOverBounds
            clip: true

            ScrollBar.vertical: ScrollBar {
            }

            Column {
                id: column

                x: screenState.sideMargin
                width: scroller.width - 2 * screenState.sideMargin
                spacing: 0

                Item {
                    width: 1
                    height: screenState.headerExpandedHeight + 8
                }
                ProviderKpiGrid {
                    visible: screenState.hasKpis
                    width: parent.width
                    columns: screenState.kpiColumns
                    spacing: screenState.gridSpacing
                    tileHeight: screenState.tileHeight
                    kpis: screenState.kpis
                    tokens: screenState.tokens
                }
                Item {
                    visible: screenState.hasKpis
                    width: 1
                    height: screenState.cardGap
                }
                ProviderDashboardCards {
                    width: parent.width
                    dashboard: screenState
                }
                Item {
                    width: 1
                    height: 40
                }
            }
        }

        ReportHeader {
            width: parent.width
            flickable: scroller
            expandedHeight: screenState.headerExpandedHeight
            tokens: screenState.tokens
            canGoBack: screenState.canGoBack
            refreshing: screenState.refreshing
            onBackRequested: screenState.handleBackNavigation()
            onRefreshRequested: screenState.reload()

            ProviderDashboardGreeting {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: screenState.headerPadding
                anchors.rightMargin: screenState.headerPadding
                anchors.bottomMargin: 14
                dashboard: screenState
            }
        }
    }
}
