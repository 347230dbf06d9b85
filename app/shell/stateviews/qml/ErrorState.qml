import QtQuick
import Halvo

// What a screen shows when loading failed: the alert circle, `title`, one line chosen from
// `error` (offline, no permission, or try again) with a refusal's own words under it, and "Try
// again", which emits `retry`. Usage in errorstateitem.h.
ErrorStateItem {
    id: root

    objectName: "ErrorState"

    StateMessageFrame {
        anchors.fill: parent
        icon: Icons.lucide("alert-triangle")
        iconColor: Theme.colors.error
        circleFill: Qt.alpha(Theme.colors.error, 0.1)
        circleBorder: Qt.alpha(Theme.colors.error, 0.25)
        title: root.title
        message: root.message

        AppIconTextButton {
            objectName: "tryAgain"
            iconData: Icons.lucide("refresh-cw")
            text: qsTr("Try again")
            textColor: Theme.colors.primary
            borderColor: Theme.colors.border
            onClicked: root.retry()
        }
    }
}
