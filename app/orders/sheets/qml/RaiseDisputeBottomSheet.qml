import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// The dispute form of an order, raised as a support ticket; then the ticket's id. Closes with
// nothing.
OrderSheetFrame {
    id: sheet

    property var payload

    objectName: "RaiseDisputeBottomSheet"
    implicitWidth: 520
    heightRatio: 0.9
    sheet: dispute
    title: dispute.submitted ? qsTr("Dispute Submitted") : qsTr("Raise Dispute")
    subtitle: dispute.submitted ? "" : qsTr("Please provide details about your dispute. Our support team will get back to you shortly.")
    submitText: qsTr("Submit Dispute")
    hasFooter: !dispute.submitted
    onSubmitClicked: dispute.submit()

    RaiseDisputeBottomSheetState {
        id: dispute

        payload: sheet.payload
    }

    OrderSheetField {
        objectName: "disputeSubject"
        Layout.fillWidth: true
        visible: !dispute.submitted
        label: qsTr("Subject")
        icon: Icons.lucide("tag")
        text: dispute.subject
        errorText: dispute.subjectError
        onEdited: text => dispute.subject = text
        placeholder: qsTr("Brief summary of the issue")
    }
    OrderSheetField {
        objectName: "disputeDescription"
        Layout.fillWidth: true
        visible: !dispute.submitted
        label: qsTr("Description")
        icon: Icons.lucide("file-text")
        lines: 5
        text: dispute.description
        errorText: dispute.descriptionError
        onEdited: text => dispute.description = text
        placeholder: qsTr("Detailed explanation of the dispute")
    }

    Rectangle {
        objectName: "disputeSubmitted"
        Layout.fillWidth: true
        visible: dispute.submitted
        implicitHeight: done.implicitHeight + 40
        radius: Theme.components.cardRadius
        color: Qt.alpha(Theme.colors.success, 0.1)
        border.width: 1
        border.color: Qt.alpha(Theme.colors.success, 0.3)

        ColumnLayout {
            id: done

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 20
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 56
                implicitHeight: 56
                radius: 28
                color: Theme.colors.success

                AppIcon {
                    anchors.centerIn: parent
                    iconData: Icons.lucide("check-circle")
                    size: 30
                    color: "white"
                }
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Dispute Submitted Successfully!")
                color: Theme.colors.textPrimary
                font.pixelSize: 18
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: ticket.implicitHeight + 24
                radius: 8
                color: Theme.colors.card

                ColumnLayout {
                    id: ticket

                    anchors.centerIn: parent
                    spacing: 6

                    AppText {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Your Ticket ID")
                        color: Theme.text.textSecondary
                        font.pixelSize: 12
                    }
                    AppText {
                        objectName: "ticketId"
                        Layout.alignment: Qt.AlignHCenter
                        textFormat: Text.PlainText
                        text: dispute.ticketId
                        color: Theme.text.primary
                        font.pixelSize: 24
                        font.weight: Font.Bold
                    }
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: keep.implicitWidth + 20
                        implicitHeight: keep.implicitHeight + 8
                        radius: height / 2
                        color: Qt.alpha(Theme.colors.primary, 0.12)

                        AppText {
                            id: keep

                            anchors.centerIn: parent
                            text: qsTr("Keep this ID for future reference")
                            color: Theme.text.primary
                            font.pixelSize: 11
                        }
                    }
                }
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Our support team will review your dispute and get back to you shortly.")
                color: Theme.text.textSecondary
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "disputeClose"
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                Accessible.name: qsTr("Close")
                onClicked: dispute.close()

                background: Rectangle {
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.primary
                }
                contentItem: Label {
                    text: qsTr("Close")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.text.primary
                    font: Theme.current.font("button")
                }
            }
        }
    }
}
