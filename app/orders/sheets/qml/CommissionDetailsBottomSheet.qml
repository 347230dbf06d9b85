import QtQuick
import Halvo

// The platform's commission on the order and the provider's share.
OrderInfoSheetFrame {
    id: sheet

    required property orderRecord order

    objectName: "CommissionDetailsBottomSheet"
    title: qsTr("Commission Details")
    onCloseClicked: sheet.Navigator.pop()

    OrderInfoSheetHighlight {
        objectName: "commission"
        icon: Icons.lucide("wallet")
        label: qsTr("Halvo Commission")
        value: OrderInfoSheets.commission(sheet.order)
    }
    OrderInfoSheetRows {
        rows: OrderInfoSheets.commissionRows(sheet.order)
        dividers: true
    }
}
