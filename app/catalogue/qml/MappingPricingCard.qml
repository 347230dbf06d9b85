pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The prices of one service type of a mapping: the type with its priority, then its base, offer
// and effective prices side by side.
Rectangle {
    id: root

    required property testPricingCard card
    property testPalette tones

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Qt.alpha(card.color, 0.06)
    border.width: 1
    border.color: Qt.alpha(card.color, 0.3)

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: root.card.color
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.card.label
                color: Theme.current.textShade(root.card.color)
                font.pixelSize: 14
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            LabTestTag {
                visible: root.card.priorityText.length > 0
                label: root.card.priorityText
                tint: root.tones.grey
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: root.card.chips

                delegate: PriceChip {
                    required property testFact modelData

                    objectName: "priceChip:" + modelData.label
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: modelData.label
                    amount: modelData.value
                    tint: modelData.color
                }
            }
        }
    }
}
