pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The lab's team: members and inactive ones, the active pill, and one row per role; a role with
// a link is tappable (pointing hand), any other is not.
ReportCard {
    id: card

    property userStatsCardData team

    signal navigate(string route)

    objectName: "userStatsCard"

    component RoleRow: Item {
        id: row

        required property roleRowData modelData

        objectName: "roleRow:" + modelData.name
        width: parent ? parent.width : 0
        implicitHeight: 40

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: -6
            anchors.rightMargin: -6
            radius: 8
            visible: tap.containsMouse
            color: Qt.alpha(row.modelData.color, 0.08)
        }
        TapArea {
            id: tap

            objectName: "roleRowTap"
            anchors.fill: parent
            anchors.leftMargin: -6
            anchors.rightMargin: -6
            radius: 8
            enabled: row.modelData.tappable
            name: row.modelData.name
            description: row.modelData.count
            hoverEnabled: enabled
            onActivated: card.navigate(row.modelData.link)
        }
        Rectangle {
            id: iconBox

            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 7
            color: row.modelData.iconFill

            AppIcon {
                anchors.centerIn: parent
                iconData: row.modelData.icon
                color: row.modelData.color
                size: 14
            }
        }
        Label {
            anchors.left: iconBox.right
            anchors.leftMargin: 10
            anchors.right: count.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: row.modelData.name
            color: card.tokens.colors.textPrimary
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        Label {
            id: count

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: row.modelData.count
            color: card.tokens.colors.textPrimary
            font.pixelSize: 14
            font.bold: true
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Column {
                Layout.fillWidth: true

                Label {
                    text: qsTr("Team")
                    color: card.tokens.colors.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "teamSubtitle"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: card.team.subtitle
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            AppTextButton {
                objectName: "teamViewAll"
                font.pixelSize: 13
                text: qsTr("View All \u2192")
                onClicked: card.navigate(card.team.usersRoute)
            }
            Rectangle {
                objectName: "activeStatusPill"
                implicitWidth: activeLabel.implicitWidth + 16
                implicitHeight: activeLabel.implicitHeight + 6
                radius: height / 2
                color: card.team.activeFill

                Label {
                    id: activeLabel

                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: card.team.activeText
                    color: Theme.current.textShade(card.team.accent)
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            visible: card.team.hasRoles
            implicitHeight: 1
            color: card.tokens.cardBorder
        }

        Column {
            Layout.fillWidth: true
            visible: card.team.hasRoles
            spacing: 2

            Repeater {
                model: card.team.roles

                RoleRow {
                }
            }
        }
    }
}
