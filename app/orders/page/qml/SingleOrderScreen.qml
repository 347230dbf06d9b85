import QtQuick
import QtQuick.Controls
import Halvo

// The page of one lab order: without "LAB_ORDR:VIEW" the access-denied page; until the user is
// known only the skeleton; then "Order Details" with its refresh button over the skeleton while a
// load runs, the error view when it failed, or the order: header, actions, timeline and the card
// grid of the page's width class, in a scroll view that a pull refreshes.
ShellPage {
    id: page

    required property string labId
    required property string orderId

    objectName: "SingleOrderScreen"
    title: screenState.title
    background: Rectangle {
        color: Theme.colors.background
    }
    header: CustomAppBar {
        visible: guard.granted && screenState.showsBar
        media: page.media
        shellScope: page.shellScope
        title: page.title
        actions: [
            AppIconButton {
                objectName: "orderRefresh"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                onClicked: screenState.refresh()

                contentItem: AppIcon {
                    iconData: Icons.lucide("refresh-cw")
                    color: Theme.colors.textPrimary
                    size: 20
                }
            }
        ]
    }

    SingleOrderScreenState {
        id: screenState

        labId: page.labId
        orderId: page.orderId
        media: page.media
        Component.onCompleted: load()
    }

    CapabilityGuard {
        id: guard

        anchors.fill: parent
        media: page.media
        shellScope: page.shellScope
        capability: screenState.capability
        message: screenState.deniedMessage
        // qmllint disable unqualified
        content: Component {
            Item {
                Loader {
                    anchors.fill: parent
                    active: screenState.contentArea === ScreenState.Loading
                    sourceComponent: OrderDetailSkeleton {}
                }

                ErrorState {
                    objectName: "orderError"
                    anchors.fill: parent
                    visible: screenState.contentArea === ScreenState.Error
                    title: screenState.errorTitle
                    error: screenState.errorMessage
                    onRetry: screenState.refresh()
                }

                PullToRefresh {
                    objectName: "orderContent"
                    anchors.fill: parent
                    visible: screenState.contentArea === ScreenState.Content
                    flickable: scroller
                    opacity: screenState.fadedIn ? 1 : 0
                    onRefresh: screenState.refresh()

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 500
                            easing.type: Easing.InQuad
                        }
                    }

                    Flickable {
                        id: scroller

                        anchors.fill: parent
                        contentWidth: width
                        contentHeight: column.height + 32
                        boundsBehavior: Flickable.DragOverBounds
                        clip: true

                        ScrollBar.vertical: ScrollBar {
                        }

                        OrderPageColumn {
                            id: column

                            x: 16
                            y: 16
                            width: scroller.width - 32
                            screen: screenState
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
