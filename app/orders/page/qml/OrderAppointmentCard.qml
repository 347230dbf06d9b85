import QtQuick
import Halvo

// The order's appointment: "Reschedule" and "Remind" when the server allows them, the date and
// time, the patient's own pick, the reschedule count and reason, and the pending request notice.
OrderCardFrame {
    id: card

    property orderRecord order
    property bool isMobile: false
    readonly property alias cardState: appointment

    // The page's state, which takes the order the card changed.
    property SingleOrderScreenState page

    objectName: "OrderAppointmentCard"

    OrderAppointmentCardState {
        id: appointment

        order: card.order
        view: card
        page: card.page
    }

    Column {
        width: parent.width
        spacing: 10

        OrderSectionHeader {
            width: parent.width
            icon: Icons.lucide("calendar-clock")
            title: appointment.title
            color: Theme.colors.primary
            isLight: card.isLight

            OrderActionChip {
                objectName: "appointmentReschedule"
                visible: appointment.canReschedule
                icon: Icons.lucide("calendar-clock")
                label: appointment.rescheduleLabel
                tint: Theme.colors.primary
                loading: appointment.rescheduling
                isLight: card.isLight
                onTapped: appointment.tapReschedule()
            }
            OrderActionChip {
                objectName: "appointmentRemind"
                visible: appointment.canSendReminder
                icon: Icons.lucide("bell")
                label: appointment.remindLabel
                tint: Theme.colors.accent
                loading: appointment.reminding
                isLight: card.isLight
                onTapped: appointment.tapRemind()
            }
        }

        OrderInfoRow {
            objectName: "appointmentDate"
            width: parent.width
            icon: Icons.lucide("calendar")
            label: appointment.dateLabel
            value: appointment.dateText
            color: Theme.colors.primary
            compact: card.isMobile
            isLight: card.isLight
        }
        OrderInfoRow {
            objectName: "appointmentTime"
            width: parent.width
            visible: appointment.hasTime
            icon: Icons.lucide("clock")
            label: appointment.timeLabel
            value: appointment.timeText
            color: Theme.colors.primary
            compact: card.isMobile
            isLight: card.isLight
        }

        Flow {
            width: parent.width
            spacing: 8
            visible: appointment.showsPatientBadge || appointment.rescheduleBadge.length > 0
                     || appointment.reasonBadge.length > 0

            OrderAppointmentBadge {
                objectName: "appointmentPatientBadge"
                visible: appointment.showsPatientBadge
                text: appointment.patientBadge
                tint: Theme.colors.info
                maxWidth: card.width - 32
            }
            OrderAppointmentBadge {
                objectName: "appointmentRescheduleBadge"
                visible: appointment.rescheduleBadge.length > 0
                text: appointment.rescheduleBadge
                tint: Theme.colors.warning
                maxWidth: card.width - 32
            }
            OrderAppointmentBadge {
                objectName: "appointmentReasonBadge"
                visible: appointment.reasonBadge.length > 0
                hasIcon: true
                icon: Icons.lucide("info")
                text: appointment.reasonBadge
                tint: Theme.colors.textSecondary
                maxWidth: card.width - 32
            }
        }

        Rectangle {
            objectName: "appointmentPending"
            width: parent.width
            height: pendingRow.implicitHeight + 20
            visible: appointment.showsPendingNotice
            radius: 10
            color: Qt.alpha(Theme.colors.warning, 0.12)
            border.width: 1
            border.color: Qt.alpha(Theme.colors.warning, 0.35)

            Row {
                id: pendingRow

                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24
                spacing: 8

                AppIcon {
                    id: pendingIcon

                    iconData: Icons.lucide("calendar-clock")
                    color: Theme.colors.warning
                    size: 16
                }
                AppText {
                    width: pendingRow.width - pendingIcon.width - pendingRow.spacing
                    textFormat: Text.PlainText
                    text: appointment.pendingNotice
                    color: Theme.text.warning
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
