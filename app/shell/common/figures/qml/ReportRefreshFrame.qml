import QtQuick
import QtQuick.Controls
import Halvo

// Pull-to-refresh around the refreshing overlay, for the report screens. The screen's Flickable
// (a child of the frame) must always scroll vertically, so that a page shorter than the window
// can be pulled too: `flickableDirection: Flickable.VerticalFlick`. Releasing a pull of at least
// `threshold` at the top asks for a refresh; while `refreshing` the content is covered by a 30 %
// scrim with a "Refreshing..." panel.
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

    Item {
        id: holder

        anchors.fill: parent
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

    // The refreshing overlay.
    Rectangle {
        objectName: "refreshingOverlay"
        anchors.fill: parent
        z: 4
        color: Qt.rgba(0, 0, 0, 0.3)
        opacity: frame.refreshing ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        Rectangle {
            anchors.centerIn: parent
            width: panel.implicitWidth + 40
            height: panel.implicitHeight + 32
            radius: 12
            color: frame.tokens.colors.background

            Column {
                id: panel

                anchors.centerIn: parent
                spacing: 10

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: 32
                    implicitHeight: 32
                    running: frame.refreshing
                }
                Label {
                    text: qsTr("Refreshing...")
                    font.pixelSize: 12
                    color: frame.tokens.colors.textSecondary
                }
            }
        }
    }
}
