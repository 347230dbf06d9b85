import QtQuick
import QtQuick.Controls
import Halvo

// A row of the settlement list, in two lines: the direction tile, the reference over the period
// and the status badge; then who owes whom on the left and the date it was made on the right.
// Emits `tapped`.
Rectangle {
    id: row

    property reportTokens tokens
    property settlementRowView settlement

    signal tapped

    objectName: "settlementRow:" + settlement.id
    implicitHeight: 122
    radius: 14
    color: area.containsMouse ? Qt.tint(tokens.colors.surface, Qt.alpha(tokens.colors.primary, 0.05))
                              : tokens.colors.surface
    border.width: 1
    border.color: tokens.cardBorder

    Item {
        id: first

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        height: 42

        Rectangle {
            id: tile

            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 10
            color: Qt.alpha(row.settlement.directionColor, 0.12)

            AppIcon {
                anchors.centerIn: parent
                iconData: row.settlement.directionIcon
                color: row.settlement.directionColor
                size: 18
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: badge.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            Label {
                objectName: "reference"
                width: parent.width
                textFormat: Text.PlainText
                text: row.settlement.reference
                color: row.tokens.colors.textPrimary
                font.pixelSize: 14
                font.bold: true
                elide: Text.ElideRight
            }
            Label {
                objectName: "period"
                width: parent.width
                textFormat: Text.PlainText
                text: row.settlement.period
                color: row.tokens.text.textMuted
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        SettlementStatusBadge {
            id: badge

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            label: row.settlement.statusLabel
            tint: row.settlement.statusColor
        }
    }
    Rectangle {
        id: divider

        anchors.left: first.left
        anchors.right: first.right
        anchors.top: first.bottom
        anchors.topMargin: 10
        height: 1
        color: row.tokens.cardBorder
    }
    Item {
        anchors.left: first.left
        anchors.right: first.right
        anchors.top: divider.bottom
        anchors.topMargin: 10
        height: 36

        Column {
            anchors.left: parent.left
            spacing: 2

            Label {
                text: qsTr("Direction")
                color: row.tokens.text.textMuted
                font.pixelSize: 11
            }
            Label {
                objectName: "directionText"
                textFormat: Text.PlainText
                text: row.settlement.directionText
                color: Theme.current.textShade(row.settlement.directionColor)
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        Column {
            anchors.right: parent.right
            spacing: 2

            Label {
                anchors.right: parent.right
                text: qsTr("Updated")
                color: row.tokens.text.textMuted
                font.pixelSize: 11
            }
            Label {
                objectName: "updated"
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: row.settlement.updated
                color: Theme.text.textSecondary
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }

    TapArea {
        id: area

        anchors.fill: parent
        radius: row.radius
        name: row.settlement.reference
        description: row.settlement.statusLabel + ", " + row.settlement.period + ", " + row.settlement.directionText
                     + ", " + row.settlement.updated
        hoverEnabled: true
        onActivated: row.tapped()
    }
}
