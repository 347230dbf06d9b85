import QtQuick
import Halvo

// Pull-to-refresh around a Flickable (a ListView, a page's Flickable): a drag that pulls the
// content down past its top by the trigger distance and lets go emits `refresh`; an indicator
// follows the pull and spins while `refreshing`. It works on content shorter than the view too.
// Usage in pulltorefreshstate.h.
Item {
    id: root

    required property Flickable flickable
    property bool refreshing: false
    default property alias content: holder.data

    signal refresh

    objectName: "PullToRefresh"

    PullToRefreshState {
        id: pull

        pullDistance: -root.flickable.verticalOvershoot
        dragging: root.flickable.dragging
        refreshing: root.refreshing
        onRefreshRequested: root.refresh()
    }

    // Content shorter than the view can be pulled as well.
    Binding {
        target: root.flickable
        property: "flickableDirection"
        value: Flickable.VerticalFlick
    }

    Item {
        id: holder

        anchors.fill: parent
    }

    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            objectName: "refreshIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: pull.indicatorY
            width: 36
            height: 36
            radius: 18
            visible: pull.indicatorShown
            color: Theme.colors.surface
            border.width: 1
            border.color: Theme.components.progressTrack

            ProgressSpinner {
                anchors.centerIn: parent
                size: 20
                strokeWidth: 2.5
                running: root.refreshing && visible
                opacity: root.refreshing || pull.armed ? 1 : 0.35 + 0.65 * pull.progress
                rotation: root.refreshing ? 0 : pull.progress * 270
            }
        }
    }
}
