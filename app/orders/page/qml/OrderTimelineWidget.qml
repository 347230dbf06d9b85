import QtQuick
import QtQuick.Layouts
import Halvo

// The compact card of an order's timeline: "Current Status" and "View All" over the current
// step; a tap opens the full timeline. Without steps only "No timeline available", inert.
Item {
    id: widget

    property orderRecord order
    property color accent: Theme.colors.accent

    objectName: "OrderTimelineWidget"
    implicitHeight: timeline.isEmpty ? empty.implicitHeight + 24 : card.implicitHeight

    OrderTimelineWidgetState {
        id: timeline

        order: widget.order
        activeColor: widget.accent
        view: widget
    }

    AppText {
        id: empty

        objectName: "timelineEmpty"
        anchors.centerIn: parent
        visible: timeline.isEmpty
        text: qsTr("No timeline available")
        color: Theme.current.textShade("#9E9E9E")
        font.pixelSize: 13
    }

    Rectangle {
        id: card

        objectName: "timelineCard"
        anchors.left: parent.left
        anchors.right: parent.right
        implicitHeight: content.implicitHeight
        visible: !timeline.isEmpty
        radius: 10
        color: tap.containsMouse || card.activeFocus ? Qt.alpha(widget.accent, 0.05) : "transparent"
        activeFocusOnTab: !timeline.isEmpty
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("View full timeline")
        Accessible.onPressAction: timeline.showFullTimeline()
        Keys.onReturnPressed: timeline.showFullTimeline()
        Keys.onSpacePressed: timeline.showFullTimeline()

        signal clicked

        onClicked: timeline.showFullTimeline()

        MouseArea {
            id: tap

            anchors.fill: parent
            enabled: !timeline.isEmpty
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: card.clicked()
        }

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Rectangle {
                    implicitWidth: 28
                    implicitHeight: 28
                    radius: 8
                    color: Qt.alpha(widget.accent, 0.12)

                    AppIcon {
                        anchors.centerIn: parent
                        iconData: Icons.lucide("clock")
                        size: 15
                        color: widget.accent
                    }
                }
                AppText {
                    Layout.fillWidth: true
                    text: qsTr("Current Status")
                    color: Theme.text.textSecondary
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
                Rectangle {
                    objectName: "timelineViewAll"
                    implicitWidth: viewAll.implicitWidth + 16
                    implicitHeight: viewAll.implicitHeight + 8
                    radius: height / 2
                    color: Qt.alpha(widget.accent, 0.1)

                    RowLayout {
                        id: viewAll

                        anchors.centerIn: parent
                        spacing: 4

                        AppText {
                            text: qsTr("View All")
                            color: Theme.current.textShade(widget.accent)
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                        }
                        AppIcon {
                            iconData: Icons.lucide("chevron-right")
                            size: 12
                            color: widget.accent
                        }
                    }
                }
            }
            OrderTimelineStepView {
                Layout.fillWidth: true
                step: timeline.current
                collapsed: true
            }
        }
    }
}
