pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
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
            ToolButton {
                objectName: "ordersRefresh"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                onClicked: orders.reload()

                contentItem: AppIcon {
                    iconData: Icons.lucide("refresh-cw")
                    color: Theme.colors.textPrimary
                    size: 18
                }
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

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: orders.wide ? 16 : 12
        visible: orders.signedIn && orders.canView
        spacing: 12

        LabOrdersSearchBar {
            Layout.fillWidth: true
            screen: orders
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                implicitWidth: totalRow.implicitWidth + 20
                implicitHeight: 28
                radius: 14
                color: Qt.alpha(Theme.colors.primary, 0.1)

                RowLayout {
                    id: totalRow

                    anchors.centerIn: parent
                    spacing: 6

                    AppIcon {
                        iconData: Icons.lucide("shopping-bag")
                        color: Theme.colors.primary
                        size: 13
                    }
                    Label {
                        objectName: "ordersTotal"
                        textFormat: Text.PlainText
                        text: orders.totalText
                        color: Theme.text.primary
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            AppIconTextButton {
                objectName: "ordersClearFilters"
                visible: orders.showsClearFilters
                iconData: Icons.lucide("x")
                text: qsTr("Clear filters")
                textColor: Theme.colors.error
                onClicked: orders._resetAllFilters()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            OrderListSkeleton {
                anchors.fill: parent
                visible: orders.contentArea === ScreenState.Loading
                count: 5
                wide: orders.wide
            }

            ErrorState {
                objectName: "ordersError"
                anchors.fill: parent
                visible: orders.contentArea === ScreenState.Error
                title: qsTr("Couldn't load orders")
                error: orders.errorMessage
                onRetry: orders.reload()
            }

            EmptyState {
                objectName: "ordersEmpty"
                anchors.fill: parent
                visible: orders.contentArea === ScreenState.Empty
                icon: orders.emptyIcon
                title: orders.emptyTitle
                message: orders.emptyMessage
                actionLabel: orders.emptyActionLabel
                actionIcon: Icons.lucide("x")
                onAction: orders.emptyAction()
            }

            PullToRefresh {
                id: pull

                anchors.fill: parent
                visible: orders.contentArea === ScreenState.Content
                flickable: list
                onRefresh: orders.reload()
                opacity: 0

                onVisibleChanged: {
                    if (visible && !fadeIn.started) {
                        fadeIn.started = true;
                        fadeIn.start();
                    }
                }

                NumberAnimation {
                    id: fadeIn

                    property bool started: false

                    target: pull
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 300
                    easing.type: Easing.InQuad
                }

                ListView {
                    id: list

                    objectName: "ordersList"
                    anchors.fill: parent
                    clip: true
                    spacing: 12
                    model: orders.rows
                    boundsBehavior: Flickable.DragOverBounds
                    ScrollBar.vertical: ScrollBar {
                    }
                    onContentYChanged: orders._onScroll(contentY - originY, contentHeight - height)

                    delegate: Item {
                        id: slot

                        required property labOrderRow row
                        required property bool loadingCell

                        width: list.width
                        height: loadingCell ? more.implicitHeight + 16 : cardView.implicitHeight

                        LabOrderCardWidget {
                            id: cardView

                            visible: !slot.loadingCell
                            x: orders.wide ? 4 : 0
                            width: parent.width - 2 * x
                            row: slot.row
                            list: orders
                        }
                        ColumnLayout {
                            id: more

                            objectName: "ordersLoadingMore"
                            anchors.centerIn: parent
                            visible: slot.loadingCell
                            spacing: 6

                            ProgressSpinner {
                                Layout.alignment: Qt.AlignHCenter
                                size: 18
                            }
                            Label {
                                text: qsTr("Loading more orders...")
                                color: Theme.colors.textSecondary
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }
    }
}
