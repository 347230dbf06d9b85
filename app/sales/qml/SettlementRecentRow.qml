import QtQuick
import QtQuick.Controls
import Halvo

// A row of the overview's recent settlements: the direction tile, the reference over the period,
// the status badge over who owes whom, and a chevron. Emits `tapped`.
Rectangle {
    id: row

    property reportTokens tokens
    property settlementRowView settlement

    signal tapped

    objectName: "recentRow:" + settlement.id
    implicitHeight: 68
    radius: 12
    color: area.containsMouse ? Qt.tint(tokens.colors.surface, Qt.alpha(tokens.colors.primary, 0.05))
                              : tokens.colors.surface
    border.width: 1
    border.color: tokens.cardBorder

    Rectangle {
        id: tile

        anchors.left: parent.left
        anchors.leftMargin: 12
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
        anchors.right: trailing.left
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
    Column {
        id: trailing

        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        SettlementStatusBadge {
            anchors.right: parent.right
            label: row.settlement.statusLabel
            tint: row.settlement.statusColor
        }
        Label {
            objectName: "directionText"
            anchors.right: parent.right
            textFormat: Text.PlainText
            text: row.settlement.directionText
            color: row.tokens.text.textMuted
            font.pixelSize: 11
        }
    }
    AppIcon {
        id: chevron

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        iconData: Icons.lucide("chevron-right")
        color: row.tokens.colors.textMuted
        size: 18
    }

    TapArea {
        id: area

        anchors.fill: parent
        radius: row.radius
        name: row.settlement.reference
        description: row.settlement.statusLabel + ", " + row.settlement.period + ", " + row.settlement.directionText
        hoverEnabled: true
        onActivated: row.tapped()
    }
}
