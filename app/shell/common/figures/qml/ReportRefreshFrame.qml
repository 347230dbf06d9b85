import QtQuick
import QtQuick.Controls
import Halvo

// Pull-to-refresh around the refreshing overlay, for the report screens. The screen's Flickable
// (a child of the frame) must always scroll vertically, so that a page shorter than the window
// can be pulled too: `flickableDirection: Flickable.VerticalFlick`. Releasing a pull of at least
// `threshold` at the top asks for a refresh; while `refreshing` RefreshOverlay covers the content
// with its "Refreshing..." card.
//
//   ReportRefreshFrame {
//       anchors.fill: parent
//       flickable: scroller
//       refreshing: state.refreshing
//       tokens: state.tokens
//       onRefreshRequested: state._refresh()
//       Flickable { id: scroller; anchors.fill: parent; flickableDirection: Flickable.VerticalFlick; ... }
//   }
Item {
    id: frame

    property Flickable flickable
    property bool refreshing: false
    property reportTokens tokens
    readonly property real threshold: 72
    // How far the content is pulled down past its top.
    readonly property real pulled: flickable ? Math.max(0, flickable.originY - flickable.contentY) : 0
    default property alias content: holder.data

    signal refreshRequested

    RefreshOverlay {
        anchors.fill: parent
        isRefreshing: frame.refreshing

        Item {
            id: holder

            anchors.fill: parent
        }
    }

    Connections {
        target: frame.flickable

        function onDraggingChanged() {
            if (!frame.flickable.dragging && frame.pulled >= frame.threshold && !frame.refreshing)
                frame.refreshRequested();
        }
    }

    // The pull indicator: follows the pull and turns with it; full once a release would refresh.
    Rectangle {
        objectName: "pullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.min(frame.pulled, frame.threshold) - height - 4 + (frame.flickable ? frame.flickable.y : 0)
        width: 36
        height: 36
        radius: 18
        visible: frame.pulled > 0 && !frame.refreshing
        color: frame.tokens.cardFill
        border.width: 1
        border.color: frame.tokens.cardBorder
        z: 3
        opacity: Math.min(1, frame.pulled / frame.threshold)

        AppIcon {
            anchors.centerIn: parent
            iconData: Icons.lucide("refresh-cw")
            color: frame.pulled >= frame.threshold ? frame.tokens.colors.primary : frame.tokens.colors.textSecondary
            size: 18
            rotation: 360 * Math.min(1, frame.pulled / frame.threshold)
        }
    }
}
