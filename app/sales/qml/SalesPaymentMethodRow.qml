import QtQuick
import QtQuick.Controls
import Halvo

// One row of the payment methods card: the method's chip, name and transactions, its amount and
// share, and a bar of its part of the total.
Column {
    id: row

    required property paymentMethodRow method
    required property reportTokens tokens

    spacing: 6

    Item {
        width: parent.width
        height: 36

        Rectangle {
            id: chip

            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 9
            color: row.method.chip

            AppIcon {
                anchors.centerIn: parent
                iconData: row.method.icon
                color: row.method.color
                size: 16
            }
        }
        Column {
            anchors.left: chip.right
            anchors.leftMargin: 10
            anchors.right: figures.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Label {
                width: parent.width
                textFormat: Text.PlainText
                text: row.method.name
                color: row.tokens.colors.textPrimary
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                width: parent.width
                textFormat: Text.PlainText
                text: row.method.count
                color: Theme.text.textSecondary
                font.pixelSize: 11
                elide: Text.ElideRight
            }
        }
        Column {
            id: figures

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Label {
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: row.method.amount
                color: row.tokens.colors.textPrimary
                font.pixelSize: 13
                font.bold: true
            }
            Rectangle {
                anchors.right: parent.right
                width: percent.implicitWidth + 12
                height: 18
                radius: 9
                color: row.method.chip

                Label {
                    id: percent

                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: row.method.percent
                    color: Theme.current.textShade(row.method.color)
                    font.pixelSize: 10
                    font.bold: true
                }
            }
        }
    }
    Rectangle {
        width: parent.width
        height: 3
        radius: 1.5
        color: row.tokens.cardBorder

        Rectangle {
            width: parent.width * row.method.share
            height: parent.height
            radius: parent.radius
            color: row.method.color
        }
    }
}
