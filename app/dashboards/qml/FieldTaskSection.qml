pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// A titled list of tasks: the header with "View All", the cards, then "Show N more" (it leads
// to the filtered list) or, without tasks, the empty state.
Column {
    id: section

    property fieldTaskSectionData list
    property reportTokens tokens

    signal navigate(string route)

    spacing: 8

    SectionHeader {
        objectName: "taskSectionHeader"
        width: parent.width
        section: section.list.header
        tokens: section.tokens
        onAction: section.navigate(section.list.route)
    }

    Column {
        width: parent.width
        spacing: 8
        visible: !section.list.isEmpty

        Repeater {
            model: section.list.cards

            FieldTaskCard {
                required property fieldTaskCardData modelData

                width: parent.width
                task: modelData
                onNavigate: route => section.navigate(route)
            }
        }
    }

    AppTextButton {
        objectName: "showMore"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: section.list.showsMore
        text: section.list.moreText
        textColor: section.list.moreColor
        onClicked: section.navigate(section.list.route)
    }

    Column {
        objectName: "noTasks"
        width: parent.width
        visible: section.list.isEmpty
        topPadding: 32
        bottomPadding: 32
        spacing: 8

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            iconData: section.list.emptyIcon
            color: section.list.emptyIconColor
            size: 40
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: section.list.emptyText
            color: Theme.current.textShade(section.list.emptyTextColor)
            font.pixelSize: 13
        }
    }
}
