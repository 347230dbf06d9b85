import QtQuick
import Halvo
import QtQuick.Layouts

// An amount row: the label at the left, the amount at the right ("-₹" and the magnitude for a
// deduction, drawn in the success colour).
RowLayout {
    id: row

    property string label
    property real amount
    property color color: Theme.colors.textPrimary
    property bool bold: false

    spacing: 8

    AppText {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: row.label
        color: Theme.text.textSecondary
        font.pixelSize: 13
        elide: Text.ElideRight
    }
    AppText {
        objectName: "breakdownAmount"
        textFormat: Text.PlainText
        text: OrderMoney.signedAmount(row.amount)
        color: Theme.current.textShade(OrderCards.amountColor(row.amount, row.color, Theme.dark))
        font.pixelSize: 13
        font.weight: row.bold ? Font.Bold : Font.DemiBold
    }
}
