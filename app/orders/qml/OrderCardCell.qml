import QtQuick
import Halvo

// One cell of the order page's card grid: the card of that name for the order, or nothing for a
// card that has no view yet.
Loader {
    id: cell

    required property string card
    required property orderRecord order
    property bool isLight: true
    property bool isMobile: false

    // The order a card changed, or an empty record (load it again).
    signal updated(orderRecord order)

    objectName: "orderCell:" + card
    sourceComponent: {
        switch (cell.card) {
        case "OrderTestsCard":
            return testsCard;
        case "OrderPaymentBreakdownCard":
            return paymentCard;
        case "OrderAppointmentCard":
            return appointmentCard;
        default:
            return null;
        }
    }

    // The cards read the cell from their own context.
    // qmllint disable unqualified
    Component {
        id: testsCard

        OrderTestsCard {
            width: cell.width
            order: cell.order
            isLight: cell.isLight
        }
    }

    Component {
        id: paymentCard

        OrderPaymentBreakdownCard {
            width: cell.width
            order: cell.order
            isLight: cell.isLight
        }
    }

    Component {
        id: appointmentCard

        OrderAppointmentCard {
            width: cell.width
            order: cell.order
            isLight: cell.isLight
            isMobile: cell.isMobile
            onUpdated: order => cell.updated(order)
        }
    }
    // qmllint enable unqualified
}
