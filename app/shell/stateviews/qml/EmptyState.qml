import QtQuick
import Halvo

// What a list shows when it has nothing: `icon` in a circle, `title`, `message`, and a button
// with `actionLabel` only when `onAction` is handled too. Usage in emptystateitem.h.
EmptyStateItem {
    id: root

    objectName: "EmptyState"

    StateMessageFrame {
        anchors.fill: parent
        icon: root.icon
        iconColor: Theme.colors.primary
        circleFill: root.circleFill
        circleBorder: Qt.alpha(Theme.colors.primary, 0.2)
        title: root.title
        message: root.message

        AppIconTextButton {
            objectName: "emptyAction"
            visible: root.showsAction
            iconData: root.shownActionIcon
            text: root.actionLabel
            textColor: root.actionForeground
            fillColor: Theme.colors.accent
            onClicked: root.action()
        }
    }
}
