pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// The booked tests: "Tests Booked (N)", then one row per test with its effective price in whole
// rupees, rows separated by thin dividers.
OrderCardFrame {
    id: card

    property orderRecord order

    objectName: "OrderTestsCard"

    Column {
        width: parent.width
        spacing: 12

        OrderSectionHeader {
            width: parent.width
            icon: Icons.lucide("flask-conical")
            title: OrderCards.testsTitle(card.order)
            color: Theme.colors.accent
            isLight: card.isLight
        }

        Column {
            width: parent.width

            Repeater {
                model: OrderCards.testRows(card.order)

                delegate: Item {
                    id: testRow

                    required property orderTestRow modelData
                    required property int index

                    objectName: "testRow"
                    width: parent.width
                    height: Math.max(name.implicitHeight, badge.height) + 20

                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: testRow.index > 0
                        color: Theme.colors.border
                    }
                    AppText {
                        id: name

                        anchors.left: parent.left
                        anchors.right: badge.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: testRow.modelData.name
                        color: Theme.colors.textPrimary
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                    Rectangle {
                        id: badge

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: price.implicitWidth + 16
                        height: price.implicitHeight + 8
                        radius: 8
                        color: Qt.alpha(Theme.colors.accent, 0.12)

                        AppText {
                            id: price

                            objectName: "testPrice"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: testRow.modelData.price
                            color: Theme.text.accent
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
}
