import QtQuick
import QtQuick.Controls
import Halvo

// The collapsing pinned header of the report screens. It lies over the top of the screen's
// Flickable, whose content starts with a spacer of `expandedHeight`; as the content scrolls the
// header shrinks to its 56-high bar and its expanding background (the children) fades out. The
// bar holds a back button while the stack can pop, the screen's actions, the refresh button (one
// full turn in 500 ms while refreshing, turning back when it ends) and the profile menu.
//
//   ReportHeader {
//       width: parent.width
//       flickable: scroller
//       expandedHeight: state.headerExpandedHeight
//       tokens: state.tokens
//       canGoBack: state.canGoBack
//       refreshing: state.refreshing
//       onBackRequested: state.handleBackNavigation()
//       onRefreshRequested: state.refresh()
//       Row { anchors.bottom: parent.bottom; ... }   // the expanding background
//   }
Item {
    id: header

    property Flickable flickable
    property real expandedHeight: 148
    readonly property real collapsedHeight: 56
    property reportTokens tokens
    property bool canGoBack: false
    property bool refreshing: false
    // How far the header has collapsed: 0 expanded, 1 down to its bar.
    readonly property real collapse: expandedHeight > collapsedHeight
        ? (expandedHeight - height) / (expandedHeight - collapsedHeight) : 1
    default property alias background: expanding.data
    // Controls placed before the refresh button.
    property alias actions: actionRow.data

    signal backRequested
    signal refreshRequested

    // The header is read before the content it lies over: Tab meets its controls first, while
    // the content is at its top and the expanding part shows (collapsed, it is out of the chain).
    function readFirst() {
        KeyboardOrder.putBefore(header, header.flickable);
    }

    objectName: "reportHeader"
    height: Math.max(collapsedHeight,
        expandedHeight - Math.max(0, flickable ? flickable.contentY - flickable.originY : 0))
    z: 2
    onFlickableChanged: header.readFirst()
    Component.onCompleted: header.readFirst()

    Rectangle {
        anchors.fill: parent
        color: header.tokens.colors.background
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: header.tokens.cardBorder
        opacity: header.collapse
    }

    Item {
        id: expanding

        anchors.fill: parent
        anchors.topMargin: header.collapsedHeight * header.collapse
        opacity: 1 - header.collapse
        visible: opacity > 0
        clip: true
    }

    Item {
        id: bar

        width: parent.width
        height: header.collapsedHeight

        AppIconButton {
            objectName: "headerBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: header.canGoBack
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Back")
            onClicked: header.backRequested()

            contentItem: AppIcon {
                iconData: Icons.lucide("arrow-left")
                color: header.tokens.colors.textPrimary
                size: 22
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Row {
                id: actionRow

                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
            }
            AppIconButton {
                objectName: "headerRefresh"
                anchors.verticalCenter: parent.verticalCenter
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Refresh")
                onClicked: header.refreshRequested()

                contentItem: AppIcon {
                    iconData: Icons.lucide("refresh-cw")
                    color: header.tokens.colors.textPrimary
                    size: 20
                    rotation: header.refreshing ? 360 : 0

                    Behavior on rotation {
                        NumberAnimation {
                            duration: 500
                        }
                    }
                }
            }
            ProfileMenu {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
