pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// A lab's settlement overview: a spinner while loading, the error view when the load failed,
// else the collapsing header card over the statistics tiles and the latest settlements,
// refreshed by the header's button or by pulling the page down.
ShellPage {
    id: page

    required property string labId

    objectName: "LabSettlementDashboardScreen"
    title: qsTr("Settlements")

    background: Rectangle {
        color: screenState.tokens.colors.background
    }

    LabSettlementDashboardScreenState {
        id: screenState

        labId: page.labId
        media: page.media
        Component.onCompleted: load()
    }

    ProgressSpinner {
        objectName: "settlementLoading"
        anchors.centerIn: parent
        visible: screenState.contentArea === ScreenState.Loading
        size: 36
    }

    SettlementErrorState {
        anchors.fill: parent
        visible: screenState.contentArea === ScreenState.Error
        tokens: screenState.tokens
        message: screenState.errorMessage
        onRetry: screenState.fetchContent()
    }

    ReportRefreshFrame {
        objectName: "settlementContent"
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
                Grid {
                    id: grid

                    objectName: "statGrid"
                    width: parent.width
                    columns: screenState.statColumns
                    spacing: 12

                    Repeater {
                        model: screenState.statTiles

                        SettlementStatCard {
                            required property settlementStatTile modelData

                            tile: modelData
                            tokens: screenState.tokens
                            compact: screenState.compactTiles
                            width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
                            height: width / screenState.statAspect
                        }
                    }
                }
                Item {
                    width: 1
                    height: 20
                }
                ReportCard {
                    objectName: "recentSection"
                    width: parent.width
                    height: recent.implicitHeight + 2 * padding
                    tokens: screenState.tokens

                    Column {
                        id: recent

                        width: parent.width
                        spacing: 10

                        SettlementSectionHeader {
                            width: parent.width
                            tokens: screenState.tokens
                            icon: Icons.lucide("history")
                            tint: screenState.tokens.colors.primary
                            title: qsTr("Recent settlements")
                            subtitle: qsTr("Latest 5 settlements for this lab")

                            AppTextButton {
                                objectName: "seeAll"
                                text: qsTr("See all")
                                onClicked: screenState.viewAll()
                            }
                        }
                        Column {
                            objectName: "noRecent"
                            visible: !screenState.hasRecent
                            width: parent.width
                            topPadding: 16
                            bottomPadding: 16
                            spacing: 8

                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                iconData: Icons.lucide("receipt")
                                color: screenState.tokens.colors.textMuted
                                size: 36
                            }
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: qsTr("No settlements yet")
                                color: screenState.tokens.colors.textPrimary
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: qsTr("Settlements are generated automatically based on completed orders")
                                color: screenState.tokens.text.textMuted
                                font.pixelSize: 12
                            }
                        }
                        Repeater {
                            model: screenState.recentRows

                            SettlementRecentRow {
                                required property settlementRowView modelData
                                required property int index

                                width: recent.width
                                tokens: screenState.tokens
                                settlement: modelData
                                onTapped: screenState.openSettlement(index)
                            }
                        }
                    }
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

            SettlementDashboardHeader {
                anchors.fill: parent
                anchors.leftMargin: screenState.sideMargin
                anchors.rightMargin: screenState.sideMargin
                // Below the bar, whose buttons stay on the page's colour.
                anchors.topMargin: 56
                anchors.bottomMargin: 8
                begin: screenState.tokens.colors.primary
                end: screenState.brandAccent
                desktop: screenState.widthClass === WidthClass.Desktop
                hasConfiguration: screenState.hasConfiguration
                onViewAllRequested: screenState.viewAll()
                onConfigurationRequested: {
                    configDialog.entries = screenState.showConfigDialog();
                    configDialog.open();
                }
            }
        }
    }

    SettlementConfigDialog {
        id: configDialog

        tokens: screenState.tokens
    }
}
