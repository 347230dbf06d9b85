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
    property bool isTrackerRunning: false
    property string currentUserId

    // The page's state, which takes the order a card changed.
    property SingleOrderScreenState page

    objectName: "orderCell:" + card
    sourceComponent: {
        switch (cell.card) {
        case "OrderTestsCard":
            return testsCard;
        case "OrderPaymentBreakdownCard":
            return paymentCard;
        case "OrderPatientCard":
            return patientCard;
        case "OrderAddressCard":
            return addressCard;
        case "OrderAgentCard":
            return agentCard;
        case "OrderAppointmentCard":
            return appointmentCard;
        case "LabOrderReportsCard":
            return reportsCard;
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
            page: cell.page
        }
    }

    Component {
        id: patientCard

        OrderPatientCard {
            width: cell.width
            order: cell.order
            isLight: cell.isLight
            isMobile: cell.isMobile
        }
    }

    Component {
        id: addressCard

        OrderAddressCard {
            width: cell.width
            order: cell.order
            isLight: cell.isLight
        }
    }

    Component {
        id: agentCard

        OrderAgentCard {
            width: cell.width
            order: cell.order
            isLight: cell.isLight
            isMobile: cell.isMobile
            isTrackerRunning: cell.isTrackerRunning
            currentUserId: cell.currentUserId
            page: cell.page
        }
    }

    Component {
        id: appointmentCard

        OrderAppointmentCard {
            width: cell.width
            order: cell.order
            isLight: cell.isLight
            isMobile: cell.isMobile
            page: cell.page
        }
    }

    Component {
        id: reportsCard

        LabOrderReportsCard {
            width: cell.width
            order: cell.order
            isLight: cell.isLight
            page: cell.page
        }
    }
    // qmllint enable unqualified
}
