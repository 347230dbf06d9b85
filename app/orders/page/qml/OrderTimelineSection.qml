import QtQuick
import Halvo

// "Order Timeline" with a clock in the accent, above the timeline's compact card.
OrderCardFrame {
    id: section

    property orderRecord order
    property bool isDesktop: false

    objectName: "OrderTimelineSection"

    Column {
        width: parent.width
        spacing: 12

        OrderSectionHeader {
            width: parent.width
            icon: Icons.lucide("clock")
            title: qsTr("Order Timeline")
            color: Theme.colors.accent
            isLight: section.isLight
        }
        OrderTimelineWidget {
            width: parent.width
            order: section.order
            accent: Theme.colors.accent
        }
    }
}
