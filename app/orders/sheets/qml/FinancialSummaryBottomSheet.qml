pragma ComponentBehavior: Bound

import QtQuick
import Halvo

// Every charge, discount and payment figure of the order.
OrderInfoSheetFrame {
    id: sheet

    required property orderRecord order

    objectName: "FinancialSummaryBottomSheet"
    title: qsTr("Financial Summary")
    onCloseClicked: sheet.Navigator.pop()

    OrderInfoSheetHighlight {
        objectName: "grandTotal"
        icon: Icons.lucide("indian-rupee")
        label: qsTr("Grand Total")
        value: OrderInfoSheets.grandTotal(sheet.order)
    }
    Repeater {
        model: OrderInfoSheets.financialGroups(sheet.order)

        delegate: OrderInfoSheetRows {
            required property orderInfoSheetGroup modelData

            title: modelData.title
            rows: modelData.rows
        }
    }
}
