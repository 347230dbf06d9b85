import QtQuick
import QtQuick.Controls
import Halvo

// One toast as it is drawn: the message (and an icon, for the floating kinds) on the toast's
// background, with a soft shadow.
Item {
    id: root

    property toast toast

    implicitHeight: bar.implicitHeight

    Rectangle {
        y: -2
        width: bar.width
        height: bar.height + 4
        radius: root.toast.radius + 2
        color: Qt.rgba(0, 0, 0, 0.12)
    }

    Rectangle {
        id: bar

        objectName: "toastBar"
        width: root.width
        height: root.height
        implicitHeight: Math.max(48, row.implicitHeight + 28)
        radius: root.toast.radius
        color: root.toast.background

        Row {
            id: row

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: bar.width - 32
            spacing: 12

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.toast.hasIcon
                iconData: root.toast.icon
                color: root.toast.foreground
                size: 20
            }

            Label {
                objectName: "toastMessage"
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - (root.toast.hasIcon ? 20 + row.spacing : 0)
                text: root.toast.message
                textFormat: Text.PlainText
                Announcer.message: root.toast.message
                wrapMode: Text.Wrap
                color: root.toast.foreground
                font: Theme.current.font("bodyMedium")
            }
        }
    }
}
