import QtQuick
import Halvo

// The current step of an order's timeline: its title, subtitle and time beside a dot in the
// accent, with the step's place among all of them.
Row {
    id: widget

    property orderTimelineStep step
    property color accent: Theme.colors.accent

    spacing: 12

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        radius: 7
        color: widget.accent
        border.width: 3
        border.color: Qt.alpha(widget.accent, 0.3)
    }
    Column {
        width: widget.width - 26
        spacing: 2

        Text {
            objectName: "timelineTitle"
            width: parent.width
            text: widget.step.title
            color: Theme.colors.textPrimary
            font.pixelSize: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: widget.step.subtitle
            color: Theme.colors.textSecondary
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: widget.step.time.length > 0 ? widget.step.position + " \u00b7 " + widget.step.time : widget.step.position
            color: Theme.colors.textTertiary
            font.pixelSize: 11
            elide: Text.ElideRight
        }
    }
}
