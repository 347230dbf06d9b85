import QtQuick
import QtQuick.Controls
import Halvo

// The frame of ErrorState and EmptyState: an icon in a circle, a title and a message, then the
// actions, centred in the available space and scrollable when the space is too small.
Flickable {
    id: frame

    property appIconData icon
    property color iconColor
    property color circleFill
    property color circleBorder
    property string title
    property string message
    default property alias actions: actionRow.data

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 48)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column

        width: Math.min(frame.width - 48, 480)
        x: (frame.width - width) / 2
        y: Math.max(24, (frame.contentHeight - implicitHeight) / 2)
        spacing: 16

        Rectangle {
            objectName: "stateCircle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            radius: 48
            color: frame.circleFill
            border.width: 1.5
            border.color: frame.circleBorder

            AppIcon {
                anchors.centerIn: parent
                iconData: frame.icon
                size: 40
                color: frame.iconColor
            }
        }

        Label {
            objectName: "stateTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: frame.title
            font: Theme.current.font("titleMedium")
            color: Theme.colors.textPrimary
        }

        Label {
            objectName: "stateMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: frame.message
            font: Theme.current.font("bodyMedium")
            color: Theme.text.textSecondary
        }

        Row {
            id: actionRow

            // Never hidden itself: a hidden row has no visible children, so a frame made hidden
            // would keep its actions hidden once shown. Empty, it takes no room.
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: visibleChildren.length > 0 ? 8 : 0
        }
    }
}
