import QtQuick
import Halvo

// A money chip tinted with its colour: the label above the amount.
Rectangle {
    id: chip

    property string label
    property real amount
    property color tint: Theme.colors.primary

    implicitWidth: Math.max(96, column.implicitWidth + 24)
    implicitHeight: column.implicitHeight + 16
    radius: 10
    color: Qt.alpha(chip.tint, 0.1)
    border.width: 1
    border.color: Qt.alpha(chip.tint, 0.2)

    Column {
        id: column

        anchors.centerIn: parent
        spacing: 2

        AppText {
            textFormat: Text.PlainText
            text: chip.label
            color: Theme.current.textShade(chip.tint)
            font.pixelSize: 11
        }
        AppText {
            objectName: "chipAmount"
            textFormat: Text.PlainText
            text: OrderMoney.amount(chip.amount)
            color: Theme.current.textShade(chip.tint)
            font.pixelSize: 14
            font.weight: Font.Bold
        }
    }
}
