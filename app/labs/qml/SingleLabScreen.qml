pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The page of one lab ("/labs/:labId"): a spinner until someone is signed in, the skeleton while
// the first load runs, the error page, "No data available", else the lab's collapsing header
// over the availability card and the role dashboard (or "Dashboard unavailable"), refreshed by
// the header's button or by pulling the page down.
ShellPage {
    id: page

    required property string labId

    objectName: "SingleLabScreen"
    title: qsTr("Lab")

    background: Rectangle {
        color: screenState.tokens.colors.background
    }

    SingleLabScreenState {
        id: screenState

        objectName: "singleLabState"
        labId: page.labId
        view: page
        // On top of its stack; a page kept beneath a lab's sub-page stays idle.
        shown: page.visible
        media: page.media
        Component.onCompleted: start()
    }

    AppBusyIndicator {
        objectName: "labDashboardWaiting"
        anchors.centerIn: parent
        visible: screenState.contentArea === ScreenState.Loading && !screenState.signedIn
        running: visible
    }

    DashboardSkeleton {
        objectName: "labDashboardSkeleton"
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Loading && screenState.signedIn
        wide: false
        tileCount: 4
    }

    ErrorState {
        objectName: "labDashboardError"
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Error
        title: screenState.errorTitle
        error: screenState.errorMessage
        onRetry: screenState.refreshData()
    }

    EmptyState {
        objectName: "labDashboardEmpty"
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Empty
        icon: Icons.lucide("activity")
        title: screenState.emptyTitle
        message: screenState.emptyMessage
    }

    ReportRefreshFrame {
        objectName: "labDashboardPage"
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Content
        flickable: scroller
        refreshing: screenState.refreshing
        onRefreshRequested: screenState.refreshData()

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

                width: scroller.width

                Item {
                    width: 1
                    height: screenState.headerExpandedHeight
                }

                Column {
                    objectName: "labDashboardContent"
                    x: screenState.sideMargin
                    width: parent.width - 2 * screenState.sideMargin
                    topPadding: 16
                    bottomPadding: 16
                    spacing: 16
                    opacity: screenState.revealed ? 1 : 0

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 500
                            easing.type: Easing.InQuad
                        }
                    }

                    Repeater {
                        model: screenState.pageViews

                        delegate: Loader {
                            id: host

                            required property labPageView modelData

                            objectName: "labPageView:" + modelData.name
                            width: parent ? parent.width : 0
                            Component.onCompleted: setSource(modelData.source, modelData.properties)
                        }
                    }

                    SingleLabUnavailable {
                        width: parent.width
                        visible: screenState.dashboardUnavailable
                        lab: screenState
                    }
                }
            }
        }

        ReportHeader {
            width: parent.width
            flickable: scroller
            expandedHeight: screenState.headerExpandedHeight
            tokens: screenState.tokens
            canGoBack: screenState.showsBack
            refreshing: screenState.refreshing
            onBackRequested: screenState.handleBack()
            onRefreshRequested: screenState.refreshData()

            SingleLabHeader {
                anchors.fill: parent
                lab: screenState
            }
        }
    }
}
