pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Halvo

// The financial breakdown: on a wide window rows of boxes that share each row's width (the rows
// as the state lays them out for the card's content width), else one line per amount.
SettlementDetailCard {
    id: card

    property bool wide
    property var boxRows: []
    property var lines: []

    objectName: "breakdownSection"
    icon: Icons.lucide("indian-rupee")
    tint: tokens.colors.primary
    title: qsTr("Financial Breakdown")

    Column {
        objectName: "breakdownBoxes"
        visible: card.wide
        width: parent.width
        spacing: 10

        Repeater {
            model: card.wide ? card.boxRows : []

            Row {
                id: boxRow

                required property var modelData

                objectName: "breakdownRow"
                width: parent.width
                spacing: 10

                Repeater {
                    model: boxRow.modelData

                    Rectangle {
                        id: figureBox

                        required property settlementFigureBox modelData

                        objectName: "breakdownBox:" + modelData.caption
                        width: (boxRow.width - (boxRow.modelData.length - 1) * boxRow.spacing) / boxRow.modelData.length
                        height: boxColumn.implicitHeight + 24
                        radius: 10
                        color: card.tokens.colors.surface
                        border.width: 1
                        border.color: card.tokens.colors.border

                        Column {
                            id: boxColumn

                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 6

                            Row {
                                width: parent.width
                                spacing: 6

                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    iconData: figureBox.modelData.icon
                                    color: card.tokens.colors.textMuted
                                    size: 14
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 20
                                    textFormat: Text.PlainText
                                    text: figureBox.modelData.caption
                                    color: card.tokens.text.textMuted
                                    font.pixelSize: 12
                                    elide: Text.ElideRight
                                }
                            }
                            Label {
                                objectName: "breakdownAmount"
                                width: parent.width
                                textFormat: Text.PlainText
                                text: figureBox.modelData.amount
                                color: Theme.current.textShade(figureBox.modelData.amountColor)
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }
    Repeater {
        model: card.wide ? [] : card.lines

        SettlementInfoLine {
            required property settlementInfoRow modelData

            width: parent.width
            tokens: card.tokens
            row: modelData
        }
    }
}
