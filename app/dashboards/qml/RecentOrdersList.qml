pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The lab's latest orders, all of them: avatar letter, patient and amount, number and date, the
// urgent badge and the status pill; a row's tap pushes its order.
ReportCard {
    id: card

    property recentOrdersData orders

    signal navigate(string route)

    objectName: "recentOrdersList"

    component Pill: Rectangle {
        id: pill

        property string text
        property color tint
        property color fill
        property color edge

        implicitWidth: pillLabel.implicitWidth + 14
        implicitHeight: pillLabel.implicitHeight + 4
        radius: height / 2
        color: fill
        border.width: 1
        border.color: edge

        Label {
            id: pillLabel

            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: pill.text
            color: Theme.current.textShade(pill.tint)
            font.pixelSize: 10
            font.weight: Font.DemiBold
        }
    }

    component OrderRow: AppItemDelegate {
        id: row

        required property recentOrderRowData modelData

        objectName: "orderRow:" + modelData.patientName
        text: modelData.patientName
        width: parent ? parent.width : 0
        leftPadding: 0
        rightPadding: 0
        topPadding: 10
        bottomPadding: 10
        onClicked: card.navigate(row.modelData.route)

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            anchors.fill: parent
            anchors.leftMargin: -6
            anchors.rightMargin: -6
            radius: 8
            color: row.down || row.hovered || row.visualFocus ? Qt.alpha(card.tokens.colors.primary, 0.06)
                : "transparent"

            Rectangle {
                visible: !row.modelData.last
                x: 52
                width: parent.width - 52
                anchors.bottom: parent.bottom
                height: 1
                color: card.tokens.cardBorder
            }
        }

        contentItem: RowLayout {
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: row.modelData.avatarFill

                Label {
                    objectName: "orderAvatar"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: row.modelData.avatarLetter
                    color: Theme.current.textShade(row.modelData.avatarColor)
                    font.pixelSize: 15
                    font.bold: true
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    ElidedText {
                        Layout.fillWidth: true
                        text: row.modelData.patientName
                        color: card.tokens.colors.textPrimary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    Label {
                        objectName: "orderAmount"
                        textFormat: Text.PlainText
                        text: row.modelData.amount
                        color: card.tokens.colors.textPrimary
                        font.pixelSize: 13
                        font.bold: true
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    ElidedText {
                        objectName: "orderDetail"
                        Layout.fillWidth: true
                        text: row.modelData.detail
                        color: Theme.text.textSecondary
                        font.pixelSize: 11
                    }
                    Pill {
                        objectName: "urgentBadge"
                        visible: row.modelData.urgent
                        text: qsTr("Urgent")
                        tint: row.modelData.urgentColor
                        fill: row.modelData.urgentFill
                        edge: Qt.alpha(row.modelData.urgentColor, 0.25)
                    }
                    Pill {
                        objectName: "statusPill"
                        text: row.modelData.statusLabel
                        tint: row.modelData.statusColor
                        fill: row.modelData.statusFill
                        edge: row.modelData.statusBorder
                    }
                }
            }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        RowLayout {
            Layout.fillWidth: true

            Column {
                Layout.fillWidth: true

                Label {
                    text: qsTr("Recent Orders")
                    color: card.tokens.colors.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "recentOrdersSubtitle"
                    textFormat: Text.PlainText
                    text: card.orders.subtitle
                    color: Theme.text.textSecondary
                    font.pixelSize: 12
                }
            }
            AppTextButton {
                objectName: "recentOrdersViewAll"
                font.pixelSize: 13
                text: qsTr("View All \u2192")
                onClicked: card.navigate(card.orders.ordersRoute)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: card.tokens.cardBorder
        }

        Column {
            Layout.fillWidth: true

            Repeater {
                model: card.orders.rows

                OrderRow {
                }
            }
        }
    }
}
