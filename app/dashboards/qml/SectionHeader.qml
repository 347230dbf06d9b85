import QtQuick
import QtQuick.Controls
import Halvo

// A section's title row: the title with its count badge, and on the right the action (label and
// a small arrow) when it has one.
Item {
    id: header

    property sectionHeaderData section
    property reportTokens tokens

    signal action

    implicitHeight: Math.max(titleRow.implicitHeight, actionButton.implicitHeight)

    Row {
        id: titleRow

        anchors.left: parent.left
        anchors.right: actionButton.visible ? actionButton.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Label {
            id: titleLabel

            objectName: "sectionTitle"
            width: Math.min(implicitWidth, titleRow.width - (badge.visible ? badge.width + titleRow.spacing : 0))
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: header.section.title
            color: header.tokens.colors.textPrimary
            font.pixelSize: 16
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Rectangle {
            id: badge

            anchors.verticalCenter: parent.verticalCenter
            visible: header.section.hasSubtitle
            width: badgeLabel.implicitWidth + 16
            height: badgeLabel.implicitHeight + 6
            radius: height / 2
            color: header.section.badgeFill
            border.width: 1
            border.color: header.tokens.cardBorder

            Label {
                id: badgeLabel

                objectName: "sectionSubtitle"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: header.section.subtitle
                color: Theme.text.textSecondary
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }
    }

    AbstractButton {
        id: actionButton

        objectName: "sectionAction"
        text: header.section.actionLabel
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: header.section.showsAction
        padding: 6
        onClicked: header.action()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        contentItem: Row {
            spacing: 4

            Label {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: header.section.actionLabel
                color: Theme.current.textShade(header.section.actionColor)
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                iconData: Icons.lucide("arrow-right")
                color: header.section.actionColor
                size: 13
            }
        }
        background: Rectangle {
            radius: 8
            color: actionButton.down || actionButton.hovered || actionButton.visualFocus
                ? Qt.alpha(header.section.actionColor, 0.12) : "transparent"
        }
    }
}
