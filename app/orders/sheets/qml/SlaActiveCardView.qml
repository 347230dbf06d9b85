pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Halvo

// One running SLA timer: name and severity badge, progress, time left and deadline, stages.
Rectangle {
    id: card

    required property slaActiveCard entry
    property semanticColors colors

    implicitHeight: body.implicitHeight + 24
    radius: 10
    color: card.colors.card
    border.width: 1
    border.color: Qt.alpha(card.colors.border, 0.6)

    Rectangle {
        width: 3
        height: parent.height
        radius: 1.5
        color: card.entry.color
    }

    ColumnLayout {
        id: body

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 15
        anchors.rightMargin: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppText {
                objectName: "slaActiveName"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.entry.name
                color: card.colors.textPrimary
                font.pixelSize: 14
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Rectangle {
                implicitWidth: severity.implicitWidth + 14
                implicitHeight: severity.implicitHeight + 6
                radius: 6
                color: Qt.alpha(card.entry.severityColor, 0.15)

                AppText {
                    id: severity

                    objectName: "slaSeverity"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: card.entry.severity
                    color: Theme.current.textShade(card.entry.severityColor)
                    font.pixelSize: 11
                    font.weight: Font.Bold
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            SlaProgressBar {
                Layout.fillWidth: true
                value: card.entry.progress
                fill: card.entry.color
            }
            AppText {
                objectName: "slaProgress"
                textFormat: Text.PlainText
                text: card.entry.progressText
                color: Theme.current.textShade(card.entry.color)
                font.pixelSize: 12
                font.weight: Font.Bold
            }
        }
        // The two chips side by side while both fit whole, else one under the other.
        GridLayout {
            Layout.fillWidth: true
            columns: remainingChip.implicitWidth + 8 + (deadlineChip.visible ? deadlineChip.implicitWidth : 0) <= width ? 2 : 1
            columnSpacing: 8
            rowSpacing: 8

            SlaInfoChip {
                id: remainingChip

                objectName: "slaRemaining"
                Layout.fillWidth: true
                icon: "hourglass"
                value: card.entry.remaining
                caption: qsTr("remaining")
                tint: card.entry.color
            }
            SlaInfoChip {
                id: deadlineChip

                objectName: "slaDeadline"
                Layout.fillWidth: true
                visible: card.entry.deadline.length > 0
                icon: "clock"
                value: card.entry.deadline
                caption: qsTr("deadline")
                tint: card.colors.textSecondary
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            AppIcon {
                iconData: Icons.lucide("arrow-right")
                size: 12
                color: Theme.text.textSecondary
            }
            AppText {
                objectName: "slaStages"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.entry.stages
                color: Theme.current.textShade(Theme.text.textSecondary)
                font.pixelSize: 11
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
