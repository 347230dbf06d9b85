import QtQuick
import QtQuick.Controls
import Halvo

// The settlement's header card: the reference, the lab and the period on the left; the status
// badge and the direction pill on the right.
ReportCard {
    id: card

    property bool desktop
    property string reference
    property string labName
    property string period
    property string statusLabel
    property color statusColor
    property string directionLabel
    property color directionColor

    objectName: "settlementHeader"
    padding: desktop ? 24 : 16
    height: Math.max(texts.implicitHeight, badges.implicitHeight) + 2 * padding

    Column {
        id: texts

        anchors.left: parent.left
        anchors.right: badges.left
        anchors.rightMargin: 12
        spacing: 4

        Label {
            objectName: "headerReference"
            width: parent.width
            textFormat: Text.PlainText
            text: card.reference
            color: card.tokens.colors.textPrimary
            font.pixelSize: card.desktop ? 22 : 18
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            objectName: "headerLab"
            width: parent.width
            textFormat: Text.PlainText
            text: card.labName
            color: Theme.text.textSecondary
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "headerPeriod"
            width: parent.width
            textFormat: Text.PlainText
            text: card.period
            color: card.tokens.text.textMuted
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
    Column {
        id: badges

        anchors.right: parent.right
        spacing: 8

        SettlementStatusBadge {
            anchors.right: parent.right
            label: card.statusLabel
            tint: card.statusColor
        }
        Rectangle {
            objectName: "directionBadge"
            anchors.right: parent.right
            implicitWidth: direction.implicitWidth + 16
            implicitHeight: direction.implicitHeight + 8
            width: implicitWidth
            height: implicitHeight
            radius: height / 2
            color: Qt.alpha(card.directionColor, 0.12)

            Row {
                id: direction

                anchors.centerIn: parent
                spacing: 6

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: 3.5
                    color: card.directionColor
                }
                Label {
                    objectName: "directionLabel"
                    textFormat: Text.PlainText
                    text: card.directionLabel
                    color: Theme.current.textShade(card.directionColor)
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
