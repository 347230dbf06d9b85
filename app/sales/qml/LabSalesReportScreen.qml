import QtQuick
import QtQuick.Controls
import Halvo

// A lab's sales report ("/labs/:labId/reports/sales"): a spinner while the first load runs, the
// error view when no report is held, else the header with the lab and the dates over the period
// card and the report's cards, refreshed by the header's button or by pulling the page down.
ShellPage {
    id: page

    required property string labId

    objectName: "LabSalesReportScreen"
    title: qsTr("Sales Report")

    background: Rectangle {
        color: screenState.tokens.colors.background
    }

    LabSalesReportScreenState {
        id: screenState

        labId: page.labId
        media: page.media
        view: page
        Component.onCompleted: load()
    }

    Column {
        objectName: "salesLoading"
        anchors.centerIn: parent
        visible: screenState.contentArea === ScreenState.Loading
        spacing: 14

        ProgressSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 32
        }
        Label {
            text: qsTr("Loading report\u2026")
            color: Theme.text.textSecondary
            font.pixelSize: 14
        }
    }

    StateMessageFrame {
        objectName: "salesError"
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Error
        icon: Icons.lucide("alert-circle")
        iconColor: screenState.tokens.colors.error
        circleFill: Qt.alpha(screenState.tokens.colors.error, 0.1)
        circleBorder: Qt.alpha(screenState.tokens.colors.error, 0.25)
        title: screenState.errorMessage

        AppFilledButton {
            objectName: "salesRetry"
            text: qsTr("Retry")
            icon.source: ""
            onClicked: screenState.reload()
        }
    }

    ReportRefreshFrame {
        objectName: "salesContent"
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
                spacing: 14

                Item {
                    width: 1
                    height: screenState.headerExpandedHeight - 6
                }
                SalesPeriodCard {
                    width: parent.width
                    report: screenState
                }
                SalesSummaryGrid {
                    visible: screenState.hasStats
                    width: parent.width
                    report: screenState
                }
                SalesRevenueChart {
                    visible: screenState.chart.hasPoints
                    width: parent.width
                    tokens: screenState.tokens
                    chart: screenState.chart
                    chartHeight: screenState.chartHeight
                }
                SalesReportCards {
                    width: parent.width
                    report: screenState
                }
                Item {
                    width: 1
                    height: 26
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

            SalesReportHeading {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: screenState.sideMargin
                anchors.rightMargin: screenState.sideMargin
                anchors.bottomMargin: 16
                report: screenState
            }
        }
    }
}
