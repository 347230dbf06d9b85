import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One collection or field task: a card in the stage's colour with a stripe down its left edge,
// the order, the type and stage badges, the patient, address, date, slot and details. A tap
// (or Enter) opens the order.
AbstractButton {
    id: card

    property fieldTaskCardData task
    // The hover's tint over the card, and what the badges lie on.
    readonly property color veil: card.hovered || card.down ? Qt.alpha(card.task.stageColor, 0.05) : "transparent"
    readonly property color ground: Qt.tint(card.task.cardFill, card.veil)

    signal navigate(string route)

    objectName: "taskCard:" + task.orderId
    text: card.task.orderId
    Accessible.description: card.task.patientName
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 15
    rightPadding: 12
    topPadding: card.task.spacing
    bottomPadding: card.task.spacing
    onClicked: card.navigate(card.task.route)
    Keys.onReturnPressed: card.navigate(card.task.route)
    Keys.onEnterPressed: card.navigate(card.task.route)

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 10
        color: card.task.cardFill
        border.width: 1
        border.color: card.task.cardBorder
        clip: true

        Rectangle {
            width: 3
            height: parent.height
            color: card.task.stageColor
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: card.veil
        }
    }

    contentItem: ColumnLayout {
        spacing: card.task.spacing / 2

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Label {
                objectName: "taskOrderId"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.task.orderId
                color: Theme.colors.textPrimary
                font.pixelSize: card.task.orderIdSize
                font.bold: true
                elide: Text.ElideRight
            }
            DashboardBadge {
                objectName: "taskTypeBadge"
                visible: card.task.showsType
                icon: card.task.typeIcon
                text: card.task.typeLabel
                tint: card.task.typeColor
                fill: card.task.typeFill
                ground: card.ground
                edge: card.task.typeBorder
                bold: false
            }
            DashboardBadge {
                objectName: "taskStatusBadge"
                Layout.maximumWidth: card.width / 2
                icon: card.task.stageIcon
                text: card.task.label
                tint: card.task.stageColor
                fill: card.task.statusFill
                ground: card.ground
                edge: card.task.statusBorder
                bold: card.task.statusBold
            }
        }
        Label {
            objectName: "taskPatient"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: card.task.patientName
            color: Theme.colors.textPrimary
            font.pixelSize: card.task.nameSize
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        DashboardMetaRow {
            Layout.fillWidth: true
            icon: card.task.addressIcon
            text: card.task.address
            textColor: card.task.secondaryText
            iconColor: card.task.faintStageColor
            size: card.task.metaSize
            maximumLines: 2
        }
        DashboardMetaRow {
            objectName: "taskDate"
            Layout.fillWidth: true
            icon: card.task.dateIcon
            text: card.task.dateText
            textColor: card.task.stageColor
            iconColor: card.task.stageColor
            size: card.task.metaSize
            weight: Font.DemiBold
        }
        DashboardMetaRow {
            Layout.fillWidth: true
            icon: card.task.slotIcon
            text: card.task.slot
            textColor: card.task.stageColor
            iconColor: card.task.stageColor
            size: card.task.metaSize
            weight: Font.DemiBold
        }
        DashboardMetaRow {
            objectName: "taskMetadata"
            Layout.fillWidth: true
            visible: card.task.showsMetadata
            icon: card.task.metadataIcon
            text: card.task.metadataLine
            textColor: card.task.secondaryText
            iconColor: card.task.faintStageColor
            size: card.task.metadataSize
            maximumLines: 2
        }
    }
}
